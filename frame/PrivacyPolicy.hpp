#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/core/Reflect.hpp"

namespace game {

// A privacy notice panel that hides a list of buttons while it is open.
class PrivacyPolicy : public cc::Component {
public:
    static constexpr std::string_view typeName = "PrivacyPolicy";

    cc::ObjectRef PrivacyImage;
    std::vector<cc::ObjectRef> arrayOfButtonsToHide;
    cc::ObjectRef CloseBtns;

    void PrivacyPolicyCalling();
    void CloseBtn();

    static void reflect(cc::Reflect<PrivacyPolicy>& r);
};

}  // namespace game
