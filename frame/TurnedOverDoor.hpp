#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Math.hpp"

namespace cc {
class Engine;
}

namespace game {

// A cupboard door is hinged at its left edge and opens by turning its leaf over
// to the other side of the hinge (its x scale below zero), where the leaf lies
// in front of the neighbouring door: a tap there is on this door, not on the
// one behind it, whether it stands open or is still swinging.
//
// The number n of the door stem + n, first to last, whose turned-over leaf
// (the outline of its box collider, enabled or not) is under the point.
[[nodiscard]] std::optional<int> turnedOverDoorAt(cc::Engine& engine, std::string_view stem,
                                                  int first, int last, cc::Vec3 point);

}  // namespace game
