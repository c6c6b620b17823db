#pragma once

#include "platform/core/Math.hpp"

namespace cc {

// The pointer (mouse or first finger) and the back key, as the frame sees
// them. A back end or the headless runner feeds it before each frame.
class Input {
public:
    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen);
    void pointerUp();
    void backKey(bool down) { m_back = down; }

    [[nodiscard]] Vec2 pointerPosition() const { return m_position; }
    [[nodiscard]] bool wentDown() const { return m_wentDown; }
    [[nodiscard]] bool held() const { return m_held; }
    [[nodiscard]] bool released() const { return m_released; }
    [[nodiscard]] bool backKeyDown() const { return m_back; }

    [[nodiscard]] bool cursorVisible() const { return m_cursorVisible; }
    void setCursorVisible(bool visible) { m_cursorVisible = visible; }

    // Clears the edges of this frame.
    void endFrame();

private:
    Vec2 m_position;
    bool m_wentDown = false;
    bool m_held = false;
    bool m_released = false;
    bool m_back = false;
    bool m_cursorVisible = true;
};

}  // namespace cc
