#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Math.hpp"

namespace cc {

// The size in pixels of the picture whose text begins with `head`, read from
// the root <svg> element: its width and height when both are usable, else the
// width and height of its viewBox, else nothing.
//
// Values may be quoted either way. Lengths without a unit or in px are
// pixels; the other absolute units convert at 96 pixels an inch (pt, pc, in,
// cm, mm, Q), em and ex at a 16 pixel font. A percentage (or an unknown unit)
// says nothing about the picture's own size, so it counts as absent.
[[nodiscard]] std::optional<Vec2> svgPixelSize(std::string_view head);

}  // namespace cc
