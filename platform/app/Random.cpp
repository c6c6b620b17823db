#include "platform/app/Random.hpp"

namespace cc {

int Random::range(int min, int maxExclusive) {
    if (min >= maxExclusive) return min;
    const auto width = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                  static_cast<std::int64_t>(min));
    // Draws above the last whole multiple of the width are redrawn, so that
    // no value is more likely than another.
    constexpr std::uint64_t kSpan = std::uint64_t{1} << 32;
    const std::uint64_t limit = kSpan - kSpan % width;
    std::uint64_t draw = 0;
    do {
        draw = static_cast<std::uint32_t>(m_generator());
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(draw % width));
}

std::uint32_t entropySeed() {
    std::random_device device;
    return static_cast<std::uint32_t>(device());
}

}  // namespace cc
