/*
 * Schedules up to four ad calls after start and forwards each to MeroAdHandler. start gives invoke
 * a method name and a delay in seconds, and the named method then makes the call. The show and
 * hide calls need a live AdCalls service, or MeroAdHandler throws.
 */
#include "services/ads/AdProbe.hpp"

#include "platform/core/Reflect.hpp"
#include "services/ads/MeroAdHandler.hpp"

namespace game {

// Zero counts as a time: by default initialize is scheduled at 0 and the other three, at -1, are
// skipped.
void AdProbe::start() {
    if (initializeAt >= 0) invoke("initialize", initializeAt);
    if (showBigBannerAt >= 0) invoke("showBigBanner", showBigBannerAt);
    if (hideBigBannerAt >= 0) invoke("hideBigBanner", hideBigBannerAt);
    if (showInterstitialAt >= 0) invoke("showInterstitial", showInterstitialAt);
}

void AdProbe::initialize() {
    MeroAdHandler::initializeSDK(true);
}
void AdProbe::showBigBanner() {
    MeroAdHandler::showMREC();
}
void AdProbe::hideBigBanner() {
    MeroAdHandler::hideMREC();
}
void AdProbe::showInterstitial() {
    MeroAdHandler::showSuccessInterstitial();
}

void AdProbe::reflect(cc::Reflect<AdProbe>& r) {
    r.field("initializeAt", &AdProbe::initializeAt)
        .field("showBigBannerAt", &AdProbe::showBigBannerAt)
        .field("hideBigBannerAt", &AdProbe::hideBigBannerAt)
        .field("showInterstitialAt", &AdProbe::showInterstitialAt)
        .operation("initialize", &AdProbe::initialize)
        .operation("showBigBanner", &AdProbe::showBigBanner)
        .operation("hideBigBanner", &AdProbe::hideBigBanner)
        .operation("showInterstitial", &AdProbe::showInterstitial);
}

}  // namespace game
