#pragma once

#include <ostream>

#include "platform/core/Math.hpp"

namespace cc {

class Input;

// Where a script's pointer and back key go, in screen pixels.
class ScriptInput {
public:
    virtual ~ScriptInput() = default;
    virtual void pointerDown(Vec2 screen) = 0;
    virtual void pointerMove(Vec2 screen) = 0;
    virtual void pointerUp() = 0;
    virtual void backKey(bool down) = 0;
};

// Into the engine's input, as if the player did it (headless runs, scripts
// watched in a window).
class EngineScriptInput final : public ScriptInput {
public:
    explicit EngineScriptInput(Input& input) : m_input(input) {}
    void pointerDown(Vec2 screen) override;
    void pointerMove(Vec2 screen) override;
    void pointerUp() override;
    void backKey(bool down) override;

private:
    Input& m_input;
};

// Out, one line each ("input: down X Y", "input: move X Y", "input: up",
// "input: back down", "input: back up"), for a driver that turns them into
// the window system's own events (tools/window-playthrough): the game then
// takes them as a player's, through its window.
class PrintedScriptInput final : public ScriptInput {
public:
    explicit PrintedScriptInput(std::ostream& out) : m_out(out) {}
    void pointerDown(Vec2 screen) override;
    void pointerMove(Vec2 screen) override;
    void pointerUp() override;
    void backKey(bool down) override;

private:
    void point(const char* what, Vec2 screen);

    std::ostream& m_out;
};

}  // namespace cc
