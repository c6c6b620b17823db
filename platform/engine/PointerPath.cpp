#include "platform/engine/PointerPath.hpp"

#include "platform/core/Core.hpp"
#include "platform/render/RenderModel.hpp"

namespace cc {

void PointerPath::route() {
    RenderModel& render = m_core.service<RenderModel>();
    m_event = PointerEvent(m_core.service<Input>());
    if (render.findMainCamera()) m_event.world = render.screenToWorld(m_event.screen);
    // The UI hears nothing of a press a full-screen view took.
    m_event.taken = m_takers.offer(m_event) || render.ui().route(m_event);
    m_world.route(m_event);
}

}  // namespace cc
