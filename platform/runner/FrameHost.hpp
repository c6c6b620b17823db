#pragma once

#include <string>

#include "platform/core/Time.hpp"

namespace cc {

// Whether the frame about to begin runs.
enum class HostFrame {
    Run,
    Paused,  // nothing is stepped or drawn this time round (a minimised window)
    Closed,  // the player closed the window
};

// What the frame loop leaves to where it runs: a window, or nothing at all.
// The loop calls beginFrame, then frameTicks (unless a script fixes the
// frame's time), steps the engine, then endFrame.
class FrameHost {
public:
    virtual ~FrameHost() = default;

    // Takes what happened since the last frame (the window's events) and
    // readies the frame.
    [[nodiscard]] virtual HostFrame beginFrame() = 0;
    // The game time of the frame that has begun.
    [[nodiscard]] virtual Ticks frameTicks() = 0;
    // Shows the stepped frame.
    virtual void endFrame() = 0;
    // Writes the current frame as a PNG; an error text, empty on success.
    [[nodiscard]] virtual std::string screenshot(const std::string& file) = 0;
    // Whether each frame waits for the work other threads were handed before
    // it: game time then does not outrun real answers, and a run repeats
    // exactly. Without a player watching, waiting is fine; in a window it
    // would freeze the game.
    [[nodiscard]] virtual bool waitsForWorkers() const { return false; }
    // Why the last frame could not be drawn; empty when it was, or when
    // nothing is drawn.
    [[nodiscard]] virtual std::string drawError() const { return {}; }
};

}  // namespace cc
