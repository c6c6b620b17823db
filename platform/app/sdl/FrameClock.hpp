#pragma once

#include <optional>

#include "platform/core/Time.hpp"

namespace cc {

// The game time of one displayed frame, from the display's measured pace.
// A stall (a dragged window, a debugger, a slow disk) must not become one
// giant step that tunnels objects through each other, and a burst of fast
// frames must not become zero-length steps.
class FrameClock {
public:
    static constexpr double kShortest = 1.0 / 240.0;
    static constexpr double kLongest = 1.0 / 15.0;

    [[nodiscard]] static Ticks ticksFor(double seconds);

    // The ticks since the previous call, clamped; the first call after
    // construction or reset() is a nominal 1/60 s frame.
    [[nodiscard]] Ticks tick(double nowSeconds);
    // Forget the last frame (after a pause): the time away is not game time.
    void reset() { m_last.reset(); }

private:
    std::optional<double> m_last;
};

}  // namespace cc
