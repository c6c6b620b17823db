#pragma once

#include <utility>

#include "platform/core/FieldCodec.hpp"

namespace game {

// The banner size the scene data picks for banners 1 and 2.
enum class AdSizes { Banner = 0, SmartBanner = 1 };

}  // namespace game

template <>
struct cc::EnumNames<game::AdSizes> {
    static constexpr std::pair<const char*, game::AdSizes> values[] = {
        {"Banner", game::AdSizes::Banner},
        {"SmartBanner", game::AdSizes::SmartBanner},
    };
};
