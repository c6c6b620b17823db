#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Reflect.hpp"

namespace game {

// A house piece's place: takes the tray piece that is due, whichever place
// it enters, and lights up the due house piece.
class S3_Collider : public cc::Component {
public:
    static constexpr std::string_view typeName = "S3_Collider";

    void triggerEnter(cc::GameObject& other) override;

    static void reflect(cc::Reflect<S3_Collider>&) {}
};

}  // namespace game
