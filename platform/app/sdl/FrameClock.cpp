/*
 * Turns the gap between two clock readings into a bounded step of game time; a gap that is not
 * finite counts as the longest.
 */
#include "platform/app/sdl/FrameClock.hpp"

#include <algorithm>
#include <cmath>

namespace cc {

Ticks FrameClock::ticksFor(double seconds) {
    if (!std::isfinite(seconds)) return toTicks(kLongest);
    return toTicks(std::clamp(seconds, kShortest, kLongest));
}

Ticks FrameClock::tick(double nowSeconds) {
    const std::optional<double> last = m_last;
    m_last = nowSeconds;
    return last ? ticksFor(nowSeconds - *last) : kTicksPerFrame60;
}

}  // namespace cc
