/*
 * Keeps the held state and the press and release edges apart until endFrame(), so a quick tap
 * shows both edges.
 */
#include "platform/app/Input.hpp"

namespace cc {

void Input::pointerDown(Vec2 screen) {
    m_position = screen;
    if (!m_held) m_wentDown = true;
    m_held = true;
}

void Input::pointerMove(Vec2 screen) {
    m_position = screen;
}

void Input::pointerUp() {
    if (m_held) m_released = true;
    m_held = false;
}

void Input::endFrame() {
    m_wentDown = false;
    m_released = false;
}

}  // namespace cc
