#include "platform/runner/ChildHand.hpp"

#include <cmath>

namespace cc {

ChildHand::ChildHand(double sigmaMillimetres, std::uint32_t seed)
    : m_sigma(sigmaMillimetres / kMillimetresPerWorldUnit), m_random(seed) {}

double ChildHand::uniform() {
    // The library's distributions differ between standard libraries; the
    // engine's 32-bit draws do not.
    return (static_cast<double>(m_random()) + 0.5) / 4294967296.0;
}

// Box-Muller: two uniform draws make two independent normal ones.
Vec2 ChildHand::miss() {
    const double radius = m_sigma * std::sqrt(-2.0 * std::log(uniform()));
    const double angle = 2.0 * 3.14159265358979323846 * uniform();
    return {static_cast<float>(radius * std::cos(angle)),
            static_cast<float>(radius * std::sin(angle))};
}

}  // namespace cc
