#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Reflect.hpp"

namespace game {

// A decoration's target: the decoration in play is accepted the moment it
// touches this trigger, still held; then the target takes itself away.
class S4_DecorCollider : public cc::Component {
public:
    static constexpr std::string_view typeName = "S4_DecorCollider";

    void triggerEnter(cc::GameObject& other) override;

    static void reflect(cc::Reflect<S4_DecorCollider>&) {}
};

}  // namespace game
