/*
 * Exposes one list and one operation by name; the operation activates the list's first object,
 * while an empty list is logged as an error and changes nothing.
 */
#include "services/crosspromo/CrossPromotion.hpp"

#include "platform/engine/Engine.hpp"

namespace game {

void CrossPromotion::reflect(cc::Reflect<CrossPromotion>& r) {
    r.field("AdsArray", &CrossPromotion::AdsArray)
        .operation("CallCrossPromoAd", &CrossPromotion::CallCrossPromoAd);
}

void CrossPromotion::CallCrossPromoAd() {
    if (AdsArray.empty()) {
        engine().log().error("CrossPromotion.CallCrossPromoAd on \"" + object().name() +
                             "\": AdsArray is empty");
        return;
    }
    AdsArray[0]->setActive(true);
}

}  // namespace game
