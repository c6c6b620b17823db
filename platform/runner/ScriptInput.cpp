#include "platform/runner/ScriptInput.hpp"

#include <cmath>

#include "platform/app/Input.hpp"

namespace cc {

void EngineScriptInput::pointerDown(Vec2 screen) {
    m_input.pointerDown(screen);
}

void EngineScriptInput::pointerMove(Vec2 screen) {
    m_input.pointerMove(screen);
}

void EngineScriptInput::pointerUp() {
    m_input.pointerUp();
}

void EngineScriptInput::backKey(bool down) {
    m_input.backKey(down);
}

void PrintedScriptInput::point(const char* what, Vec2 screen) {
    // Whole pixels, as a window system's events have them; flushed, since a
    // driver acts on each line as it comes.
    m_out << "input: " << what << ' ' << std::lround(screen.x) << ' ' << std::lround(screen.y)
          << std::endl;
}

void PrintedScriptInput::pointerDown(Vec2 screen) {
    point("down", screen);
}

void PrintedScriptInput::pointerMove(Vec2 screen) {
    point("move", screen);
}

void PrintedScriptInput::pointerUp() {
    m_out << "input: up" << std::endl;
}

void PrintedScriptInput::backKey(bool down) {
    m_out << "input: back " << (down ? "down" : "up") << std::endl;
}

}  // namespace cc
