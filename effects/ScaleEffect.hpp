#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Reflect.hpp"

namespace game {

// An endless pulse of its object's scale.
class ScaleEffect : public cc::Component {
public:
    static constexpr std::string_view typeName = "ScaleEffect";

    static void reflect(cc::Reflect<ScaleEffect>&) {}

protected:
    void start() override;
};

}  // namespace game
