#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Reflect.hpp"

namespace game {

// Starts the animator of its object once the button there can be pressed,
// so that a next button a stage only enables pops in when it works.
class RevealWhenPressable : public cc::Component {
public:
    static constexpr std::string_view typeName = "RevealWhenPressable";

    static void reflect(cc::Reflect<RevealWhenPressable>&) {}

protected:
    void update() override;
};

}  // namespace game
