#include "platform/engine/WorldPointer.hpp"

#include "platform/app/PointerEvent.hpp"
#include "platform/core/Core.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace cc {

namespace {

// How high a hit is drawn; a later hit wins ties, being drawn later.
struct Rank {
    bool hasRenderer = false;
    int sortingOrder = 0;
    float z = 0;

    [[nodiscard]] bool above(const Rank& o) const {
        if (hasRenderer != o.hasRenderer) return hasRenderer;
        if (sortingOrder != o.sortingOrder) return sortingOrder > o.sortingOrder;
        return z < o.z;
    }
};

Rank rankOf(const Collider& collider) {
    const float z = collider.bounds()->min.z;
    if (const auto* renderer = collider.object().get<SpriteRenderer>())
        return {true, renderer->sortingOrder, z};
    return {false, 0, z};
}

}  // namespace

Collider* WorldPointer::colliderAt(Vec3 world) const {
    m_core.service<Physics>().collidersAt(world, m_hits);
    Collider* best = nullptr;
    Rank bestRank;
    for (Collider* c : m_hits) {
        const Rank rank = rankOf(*c);
        if (best && bestRank.above(rank)) continue;
        best = c;
        bestRank = rank;
    }
    return best;
}

GameObject* WorldPointer::objectAt(Vec3 world) const {
    Collider* c = colliderAt(world);
    return c ? &c->object() : nullptr;
}

GameObject* WorldPointer::pressedObject() const {
    return m_pressing ? m_core.graph().get(m_object) : nullptr;
}

void WorldPointer::route(const PointerEvent& event) {
    if (m_pressing) {
        if (event.released()) {
            deliver(&Component::pointerUp, "pointerUp");
            end();
        } else if (event.wentDown() || !event.held()) {
            end();
        } else {
            deliver(&Component::pointerDrag, "pointerDrag");
        }
    }
    // Without a camera no world is drawn, so there is nothing to press.
    if (!event.wentDown() || event.taken || !event.world) return;
    press(*event.world);
    // Down and up between two frames still make a whole tap.
    if (m_pressing && !event.held()) {
        deliver(&Component::pointerUp, "pointerUp");
        end();
    }
}

void WorldPointer::press(Vec3 world) {
    const Collider* hit = colliderAt(world);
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

void WorldPointer::deliver(Event event, std::string_view operation) {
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

void WorldPointer::end() {
    m_pressing = false;
    m_object = {};
    m_handlers.clear();
}

}  // namespace cc
