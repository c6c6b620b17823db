/*
 * Opens and closes the notice by switching objects on and off, and keeps the static
 * _0MainScipt::PolicyOn in step, so code without a reference to this component can tell that it is
 * open.
 */
#include "frame/PrivacyPolicy.hpp"

#include "frame/_0MainScipt.hpp"

namespace game {

void PrivacyPolicy::PrivacyPolicyCalling() {
    _0MainScipt::PolicyOn = true;
    PrivacyImage->setActive(true);
    CloseBtns->setActive(true);
    for (const cc::ObjectRef& button : arrayOfButtonsToHide) button->setActive(false);
}

void PrivacyPolicy::CloseBtn() {
    _0MainScipt::PolicyOn = false;
    PrivacyImage->setActive(false);
    CloseBtns->setActive(false);
    log("Not InitializingAds");
    // Activates every listed button, whatever its state was before opening, so the list should
    // hold only buttons that are meant to show afterwards.
    for (const cc::ObjectRef& button : arrayOfButtonsToHide) button->setActive(true);
}

void PrivacyPolicy::reflect(cc::Reflect<PrivacyPolicy>& r) {
    r.field("PrivacyImage", &PrivacyPolicy::PrivacyImage)
        .field("arrayOfButtonsToHide", &PrivacyPolicy::arrayOfButtonsToHide)
        .field("CloseBtns", &PrivacyPolicy::CloseBtns)
        .operation("PrivacyPolicyCalling", &PrivacyPolicy::PrivacyPolicyCalling);
    r.operation("CloseBtn", &PrivacyPolicy::CloseBtn);
}

}  // namespace game
