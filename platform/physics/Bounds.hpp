#pragma once

#include "platform/core/Math.hpp"

namespace cc {

// A world axis-aligned box. Both tests are inclusive: a point on a face is
// inside, and boxes that only touch intersect.
struct Bounds {
    Vec3 min;
    Vec3 max;

    [[nodiscard]] static constexpr Bounds fromCenter(Vec3 center, Vec3 halfExtents) {
        return {center - halfExtents, center + halfExtents};
    }

    [[nodiscard]] constexpr Vec3 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] constexpr Vec3 size() const { return max - min; }

    [[nodiscard]] constexpr bool contains(Vec3 p) const {
        return containsXY(p.xy()) && p.z >= min.z && p.z <= max.z;
    }
    // The pointer is a ray along z: only x and y decide.
    [[nodiscard]] constexpr bool containsXY(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    [[nodiscard]] constexpr bool intersects(const Bounds& o) const {
        return intersectsXY(o) && min.z <= o.max.z && o.min.z <= max.z;
    }
    [[nodiscard]] constexpr bool intersectsXY(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    // The smallest box holding both.
    [[nodiscard]] constexpr Bounds merged(const Bounds& o) const {
        return {{min.x < o.min.x ? min.x : o.min.x, min.y < o.min.y ? min.y : o.min.y,
                 min.z < o.min.z ? min.z : o.min.z},
                {max.x > o.max.x ? max.x : o.max.x, max.y > o.max.y ? max.y : o.max.y,
                 max.z > o.max.z ? max.z : o.max.z}};
    }
};

}  // namespace cc
