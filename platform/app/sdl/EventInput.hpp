#pragma once

#include <cstdint>

#include "platform/core/Math.hpp"

union SDL_Event;

namespace cc {

class Input;

// What an event asks of the window or the main loop rather than of the game.
enum class WindowCommand { None, Quit, ToggleFullscreen, ToggleDebugOverlay };

// Turns SDL events into the game's single pointer and back key. The mouse and
// the first finger down are one pointer; SDL's synthetic copies (mouse events
// made from touches, touches made from the mouse) are dropped so that one
// press is never seen twice.
class EventInput {
public:
    explicit EventInput(Input& input) : m_input(input) {}

    // The window in screen coordinates and the drawable in pixels: pointer
    // positions are fed in drawable pixels.
    void setSizes(Vec2 window, Vec2 drawable) {
        m_window = window;
        m_drawable = drawable;
    }
    // While a script drives the pointer and the back key, the player's are ignored.
    void setGameInputEnabled(bool enabled) { m_gameInput = enabled; }

    // Call before each frame's events: a back key pressed and released within
    // one batch of events is let go only now, so the frame still sees it.
    void beginFrame();
    WindowCommand handle(const SDL_Event& event);
    // Lets go of the pointer and the back key, e.g. when the window is minimised.
    void releaseAll();

private:
    enum class Owner { None, Mouse, Finger };

    void mouseButton(const SDL_Event& event, bool down);
    void finger(const SDL_Event& event);
    WindowCommand key(const SDL_Event& event, bool down);
    void releaseBack();

    Input& m_input;
    Vec2 m_window{1, 1};
    Vec2 m_drawable{1, 1};
    bool m_gameInput = true;
    Owner m_owner = Owner::None;
    std::int64_t m_finger = 0;  // the finger that drives the pointer
    bool m_backHeld = false;
    bool m_backWentDownThisBatch = false;
    bool m_backReleasePending = false;
};

}  // namespace cc
