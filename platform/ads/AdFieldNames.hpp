/*
 * Maps banner position names to AdPosition values for the field codec; the spelling is part of the
 * scene file format, so renaming a string breaks files that use it.
 */
#pragma once

#include <utility>

#include "platform/ads/AdTypes.hpp"
#include "platform/core/FieldCodec.hpp"

namespace cc {

// Banner positions as scene files spell them.
template <>
struct EnumNames<ads::AdPosition> {
    static constexpr std::pair<const char*, ads::AdPosition> values[] = {
        {"Top", ads::AdPosition::Top},
        {"Bottom", ads::AdPosition::Bottom},
        {"TopLeft", ads::AdPosition::TopLeft},
        {"TopRight", ads::AdPosition::TopRight},
        {"BottomLeft", ads::AdPosition::BottomLeft},
        {"BottomRight", ads::AdPosition::BottomRight},
        {"Center", ads::AdPosition::Center},
    };
};

}  // namespace cc
