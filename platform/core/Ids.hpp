#pragma once

#include <cstdint>

namespace cc {

// A slot index with a generation: a handle to a destroyed object never
// resolves, even after its slot is reused.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object

    [[nodiscard]] constexpr bool valid() const { return generation != 0; }
    friend constexpr bool operator==(ObjectId, ObjectId) = default;
};

struct ComponentId {
    ObjectId object;
    std::uint64_t serial = 0;

    [[nodiscard]] constexpr bool valid() const { return serial != 0; }
    friend constexpr bool operator==(ComponentId, ComponentId) = default;
};

}  // namespace cc
