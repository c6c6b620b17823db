#pragma once

#include <cstdint>
#include <random>

#include "platform/core/Math.hpp"

namespace cc {

// One world unit on the reference phone, a 6.1-inch phone held sideways.
inline constexpr double kMillimetresPerWorldUnit = 6.5;

// Where a young child's finger lets go when it means to let go at a point:
// off by a Gaussian in x and one in y. The numbers come from the engine of
// the seed alone, drawn the same way with every standard library, so a seed
// gives the same drops on the desktop and in the page.
class ChildHand {
public:
    ChildHand(double sigmaMillimetres, std::uint32_t seed);

    // The next drop's miss, in world units.
    [[nodiscard]] Vec2 miss();

private:
    // Strictly inside (0, 1): a logarithm of it is finite.
    [[nodiscard]] double uniform();

    double m_sigma;  // world units
    std::mt19937 m_random;
};

}  // namespace cc
