#include "platform/physics/PointerRouter.hpp"

#include "platform/app/Input.hpp"
#include "platform/core/Core.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/RenderModel.hpp"

namespace cc {

void PointerRouter::route(bool uiTookPress) {
    const Input& input = m_core.service<Input>();
    if (m_pressing) {
        if (input.released()) {
            deliver(&Component::pointerUp, "pointerUp");
            end();
        } else if (input.wentDown() || !input.held()) {
            end();
        } else {
            deliver(&Component::pointerDrag, "pointerDrag");
        }
    }
    if (!input.wentDown() || uiTookPress) return;
    press();
    // Down and up between two frames still make a whole tap.
    if (m_pressing && !input.held()) {
        deliver(&Component::pointerUp, "pointerUp");
        end();
    }
}

void PointerRouter::press() {
    // Without a camera no world is drawn, so there is nothing to press.
    RenderModel& render = m_core.service<RenderModel>();
    if (!render.findMainCamera()) return;
    const Collider* hit =
        m_physics.colliderAt(render.screenToWorld(m_core.service<Input>().pointerPosition()));
    if (!hit) return;
    GameObject& object = hit->object();
    m_handlers.clear();
    for (const auto& c : object.components())
        if (c->handlesPointer() && c->isActiveAndEnabled()) m_handlers.push_back(c->id());
    // A collider without a handler still takes the press: what lies below
    // it gets nothing.
    if (m_handlers.empty()) return;
    m_pressing = true;
    m_object = object.id();
    deliver(&Component::pointerDown, "pointerDown");
}

void PointerRouter::deliver(Event event, std::string_view operation) {
    SceneGraph& graph = m_core.graph();
    const GameObject* object = graph.get(m_object);
    if (!object || object->destroyed()) {
        end();
        return;
    }
    for (std::size_t i = 0; i < m_handlers.size();) {
        Component* c = graph.resolve(m_handlers[i]);
        // Once removed or disabled, a handler is out of this press for good.
        if (!c || !c->isActiveAndEnabled()) {
            m_handlers.erase(m_handlers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        m_core.guard(c, operation, [c, event] { (c->*event)(); });
        ++i;
    }
    if (m_handlers.empty()) end();
}

void PointerRouter::end() {
    m_pressing = false;
    m_object = {};
    m_handlers.clear();
}

}  // namespace cc
