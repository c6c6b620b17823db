#pragma once

#include <functional>
#include <optional>

#include "platform/core/Time.hpp"

namespace cc {

class Engine;
class FrameHost;
class ScriptPlayer;

enum class LoopEnd {
    Finished,      // the game quit, the script ended or failed, or --seconds ran out
    WindowClosed,  // the player closed the window
};

// The game's frames, the same with a window or without: the host's events,
// the script's input, the engine's step, the script's checks, the host's
// presenting, until the game quits, the script ends, the window closes or
// `seconds` of game time have run. With a script every frame is exactly
// `scriptedFrame` (1/60 s unless asked), so a script plays in a window as it
// does headless.
class FrameLoop {
public:
    // `scriptedFrame`: the game time of each frame a script plays; 0: the
    // host's time, as without a script (a script whose input is real).
    FrameLoop(Engine& engine, FrameHost& host, ScriptPlayer* player, std::optional<double> seconds,
              Ticks scriptedFrame = kTicksPerFrame60);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // What a frame waits for, before it is stepped, when the host waits for
    // workers: work outside the engine (an SDK's checks).
    void alsoWaitFor(std::function<void()> wait) { m_alsoWait = std::move(wait); }

    // One frame, for a host that is called back once a frame. False once the
    // run has ended.
    [[nodiscard]] bool runFrame();
    LoopEnd runToEnd();

    // Empty while the run goes on.
    [[nodiscard]] std::optional<LoopEnd> end() const { return m_end; }

private:
    bool finish(LoopEnd end);

    Engine& m_engine;
    FrameHost& m_host;
    ScriptPlayer* m_player;
    Ticks m_limit;  // negative: none
    Ticks m_scriptedFrame;
    Ticks m_start;
    std::optional<LoopEnd> m_end;
    std::function<void()> m_alsoWait;
};

}  // namespace cc
