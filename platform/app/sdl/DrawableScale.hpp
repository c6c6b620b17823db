#pragma once

#include "platform/core/Math.hpp"

namespace cc {

// SDL reports the mouse in window coordinates and fingers as 0..1 of the
// window, but the game draws and hit-tests in drawable pixels, which differ
// on a HiDPI screen. Everything the pointer reports goes through these.
[[nodiscard]] inline Vec2 windowToDrawable(Vec2 point, Vec2 window, Vec2 drawable) {
    if (window.x <= 0 || window.y <= 0) return point;
    return {point.x * drawable.x / window.x, point.y * drawable.y / window.y};
}

[[nodiscard]] inline Vec2 normalisedToDrawable(Vec2 point, Vec2 drawable) {
    return {point.x * drawable.x, point.y * drawable.y};
}

}  // namespace cc
