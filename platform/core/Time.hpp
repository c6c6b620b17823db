#pragma once

#include <cmath>
#include <cstdint>

namespace cc {

// Game time is counted in integer ticks so that waits and delays never drift:
// adding 0.1 s twenty times is exactly 2 s. 720000 divides evenly by the
// common display rates (50, 60, 90, 120, 144, 240 Hz).
using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 720000;
inline constexpr Ticks kTicksPerFrame60 = kTicksPerSecond / 60;

[[nodiscard]] inline Ticks toTicks(double seconds) {
    return static_cast<Ticks>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}
[[nodiscard]] constexpr double toSeconds(Ticks ticks) {
    return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

}  // namespace cc
