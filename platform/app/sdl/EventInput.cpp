/*
 * Translates SDL events into calls on Input and returns window commands to the caller. One source,
 * the left mouse button or one finger, owns the pointer from press to release, and presses from
 * others are ignored meanwhile. beginFrame() must come before the events of a frame, because it
 * delivers a back-key release put off from the previous batch. With m_gameInput off, pointer and
 * back-key events are dropped, while quit and the window shortcuts still work.
 */
#include "platform/app/sdl/EventInput.hpp"

#include <SDL.h>

#include "platform/app/Input.hpp"
#include "platform/app/sdl/DrawableScale.hpp"

namespace cc {

namespace {

bool isBackKey(SDL_Scancode code) {
    return code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK;
}

}  // namespace

void EventInput::beginFrame() {
    m_backWentDownThisBatch = false;
    if (m_backReleasePending) {
        m_backReleasePending = false;
        m_input.backKey(false);
    }
}

WindowCommand EventInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return WindowCommand::Quit;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouseButton(event, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            // SDL can also synthesise mouse events from touches; these are skipped, as finger()
            // already handles the touch. Real mouse motion must not drag a pointer that a finger
            // owns.
            if (m_gameInput && event.motion.which != SDL_TOUCH_MOUSEID && m_owner != Owner::Finger)
                m_input.pointerMove(windowToDrawable(
                    {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                    m_window, m_drawable));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return key(event, event.type == SDL_KEYDOWN);
        case SDL_WINDOWEVENT:
            // A window that is hidden or has lost the keyboard gets no
            // release events: nothing may stay held.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_HIDDEN)
                releaseAll();
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                releaseBack();
            break;
        default:
            break;
    }
    return WindowCommand::None;
}

void EventInput::mouseButton(const SDL_Event& event, bool down) {
    const SDL_MouseButtonEvent& b = event.button;
    if (!m_gameInput || b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    // In a window 800 wide with a drawable 1600 wide, x = 100 becomes 200.
    const Vec2 at =
        windowToDrawable({static_cast<float>(b.x), static_cast<float>(b.y)}, m_window, m_drawable);
    if (down && m_owner == Owner::None) {
        m_owner = Owner::Mouse;
        m_input.pointerDown(at);
    } else if (!down && m_owner == Owner::Mouse) {
        m_owner = Owner::None;
        // Moved before the release so that the frame sees the pointer where the button came up.
        m_input.pointerMove(at);
        m_input.pointerUp();
    }
}

void EventInput::finger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    if (!m_gameInput || f.touchId == SDL_MOUSE_TOUCHID) return;
    const Vec2 at = normalisedToDrawable({f.x, f.y}, m_drawable);
    if (event.type == SDL_FINGERDOWN) {
        // A second finger is ignored until the first lifts.
        if (m_owner != Owner::None) return;
        m_owner = Owner::Finger;
        m_finger = f.fingerId;
        m_input.pointerDown(at);
        return;
    }
    if (m_owner != Owner::Finger || f.fingerId != m_finger) return;
    m_input.pointerMove(at);
    if (event.type == SDL_FINGERUP) {
        m_owner = Owner::None;
        m_input.pointerUp();
    }
}

WindowCommand EventInput::key(const SDL_Event& event, bool down) {
    const SDL_Keysym& k = event.key.keysym;
    if (isBackKey(k.scancode)) {
        if (!m_gameInput) return WindowCommand::None;
        // m_backHeld also filters key repeats, which arrive as further key-down events.
        if (down && !m_backHeld) {
            m_backHeld = true;
            m_backWentDownThisBatch = true;
            m_input.backKey(true);
        } else if (!down && m_backHeld) {
            m_backHeld = false;
            // Down and up in one batch would leave the frame with a key that never went down, so
            // the release waits for the next beginFrame().
            if (m_backWentDownThisBatch)
                m_backReleasePending = true;
            else
                m_input.backKey(false);
        }
        return WindowCommand::None;
    }
    if (!down || event.key.repeat) return WindowCommand::None;
    if (k.scancode == SDL_SCANCODE_F1) return WindowCommand::ToggleDebugOverlay;
    if (k.scancode == SDL_SCANCODE_F11) return WindowCommand::ToggleFullscreen;
    if ((k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER) &&
        (k.mod & KMOD_ALT))
        return WindowCommand::ToggleFullscreen;
    return WindowCommand::None;
}

void EventInput::releaseAll() {
    if (!m_gameInput) return;
    // Ends the press like a normal release, so the frame still sees released().
    if (m_owner != Owner::None) m_input.pointerUp();
    m_owner = Owner::None;
    releaseBack();
}

void EventInput::releaseBack() {
    if (!m_gameInput) return;
    // A release still pending is delivered here too, because its flag is cleared below and
    // beginFrame() would then skip it.
    if (m_backHeld || m_backReleasePending) m_input.backKey(false);
    m_backHeld = false;
    m_backReleasePending = false;
}

}  // namespace cc
