#pragma once

#include <cstdint>
#include <random>

namespace cc {

// The game's dice. Seedable, and the same on every standard library: the
// generator is fully specified and the mapping to a range is our own (the
// standard distributions differ between libraries, which would make a
// headless run differ between the desktop and the web build).
class Random {
public:
    static constexpr std::uint32_t kDefaultSeed = 5489u;

    explicit Random(std::uint32_t seed = kDefaultSeed) : m_generator(seed) {}

    void seed(std::uint32_t seed) { m_generator.seed(seed); }
    // A uniform integer in [min, maxExclusive); min when the range is empty.
    [[nodiscard]] int range(int min, int maxExclusive);

private:
    std::mt19937 m_generator;
};

// A seed from the system's entropy, so that each launch throws other dice.
// Throws std::system_error when the system has none to give.
[[nodiscard]] std::uint32_t entropySeed();

}  // namespace cc
