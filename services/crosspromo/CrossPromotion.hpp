#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/core/Reflect.hpp"

namespace game {

// Switches on the first of its promotion objects when asked (a button).
class CrossPromotion : public cc::Component {
public:
    static constexpr std::string_view typeName = "CrossPromotion";

    std::vector<cc::ObjectRef> AdsArray;

    void CallCrossPromoAd();

    static void reflect(cc::Reflect<CrossPromotion>& r);
};

}  // namespace game
