#pragma once

#include <cstdint>

#include "platform/core/Time.hpp"

namespace cc {

enum class LoopType {
    Restart,  // every loop plays from the start again
    Yoyo,     // every loop plays the previous one backwards
};

// The timing of one tween: the delay, the loops and where the play head is.
// Time is kept in ticks so that a 0.5 s tween ends on exactly the 30th frame
// at 60 Hz and leftover time carries from loop to loop without drift.
class TweenClock {
public:
    struct Step {
        bool waiting = false;      // still in its delay: nothing to write
        bool justStarted = false;  // the delay ended now: capture start values
        bool finished = false;     // the last loop ended: write, then complete
        float progress = 0;        // play head in the current loop, 0..1, reversed on a yoyo leg
    };

    TweenClock() = default;
    TweenClock(Ticks duration, Ticks delay) : m_duration(duration), m_delayLeft(delay) {}

    // `count` plays in all; -1 plays forever.
    void setLoops(int count, LoopType type);
    void setDelay(Ticks delay);
    [[nodiscard]] bool started() const { return m_started; }

    Step advance(Ticks dt);

private:
    Ticks m_duration = 0;
    Ticks m_delayLeft = 0;
    Ticks m_elapsed = 0;  // within the current loop
    std::int64_t m_loopIndex = 0;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    bool m_started = false;
};

}  // namespace cc
