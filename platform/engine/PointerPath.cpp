/*
 * Turns the frame's input into one event and passes it down from full-screen takers to UI to
 * world, recording on the way whether it was taken.
 */
#include "platform/engine/PointerPath.hpp"

#include "platform/core/Core.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/ui/Button.hpp"
#include "platform/render/ui/UiRouter.hpp"

namespace cc {

void PointerPath::route() {
    RenderModel& render = m_core.service<RenderModel>();
    m_event = PointerEvent(m_core.service<Input>());
    // Without a main camera the world point stays unset, and WorldPointer starts no press.
    if (render.findMainCamera()) m_event.world = render.screenToWorld(m_event.screen);
    // The UI hears nothing of a press a full-screen view took.
    const bool fullScreenTook = m_takers.offer(m_event);
    const bool uiTook = !fullScreenTook && render.ui().route(m_event);
    m_event.taken = fullScreenTook || uiTook;
    if (uiTook && m_event.wentDown())
        if (const Button* button = render.ui().pressedButton())
            m_pressSound.play(button->object().name(), button->pressSound);
    // Called even for a taken event, because a press already under way still needs its drag or
    // release.
    m_world.route(m_event);
}

}  // namespace cc
