#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Reflect.hpp"

namespace game {

// An endless wobble of its object, ±5 degrees.
class ButtonEffect1 : public cc::Component {
public:
    static constexpr std::string_view typeName = "ButtonEffect1";

    static void reflect(cc::Reflect<ButtonEffect1>&) {}

protected:
    void start() override;
};

}  // namespace game
