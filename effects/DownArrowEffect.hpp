#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Reflect.hpp"

namespace game {

// An endless bobbing of its object, 0.2 down and back.
class DownArrowEffect : public cc::Component {
public:
    static constexpr std::string_view typeName = "DownArrowEffect";

    static void reflect(cc::Reflect<DownArrowEffect>&) {}

protected:
    void start() override;
};

}  // namespace game
