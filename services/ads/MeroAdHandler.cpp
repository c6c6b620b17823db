/*
 * Gives static access to the live AdCalls service: show and hide calls look it up through
 * service() and forward to it. initializeSDK starts ads and analytics once, and RunOnStart ties an
 * analytics event to the app's quitting signal.
 */
#include "services/ads/MeroAdHandler.hpp"

#include "platform/ads/AdHost.hpp"
#include "platform/app/App.hpp"
#include "platform/core/MissingObject.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "services/ads/AdCalls.hpp"
#include "services/analytics/Analytics.hpp"
#include "services/analytics/GameConstants.hpp"

namespace game {

// Throws instead of returning null, so callers use the reference unchecked. This happens before
// the first service wakes and after it is destroyed.
AdCalls& MeroAdHandler::service() {
    if (AdCalls::instance == nullptr) throw cc::MissingObject("no live ad service (AdCalls)");
    return *AdCalls::instance;
}

MeroAdHandler::EventSender MeroAdHandler::defaultSender() {
    return [](const std::string& category, const std::string& name, float value) {
        Analytics::LogEvent(category, name, value);
    };
}

void MeroAdHandler::initializeSDK(bool consent) {
    if (GameConstants::firstTimeCheck) return;
    GameConstants::firstTimeCheck = true;
    // The consent goes to the second network through the service's host, so
    // without a service the start-up stops here, guard already set.
    AdCalls& ads = service();
    cc::ads::MetaData gdpr("gdpr");
    gdpr.set("consent", consent);
    // Consent is set before ads.initializeSDK(), so the second network already has it when it
    // initialises.
    ads.host().second().setMetaData(gdpr);
    ads.initializeSDK();
    Analytics::initialize(true);
}

// send is captured by value because the subscription outlives this call; the engine is held by
// reference and must still exist when quitting fires.
void MeroAdHandler::RunOnStart(cc::Engine& engine, EventSender send) {
    engine.app().quitting().subscribe([&engine, send] { Quit(engine, send); });
}

void MeroAdHandler::Quit(cc::Engine& engine, const EventSender& send) {
    send("GameExitted", engine.scenes().activeSceneName(), 1.0f);
}

void MeroAdHandler::showMREC() {
    service().showBigBanner();
}
void MeroAdHandler::hideMREC() {
    service().hideBigBanner();
}
void MeroAdHandler::showSuccessInterstitial() {
    service().showInterstitial();
}
void MeroAdHandler::showPlayButtonInterstitial() {
    service().showInterstitial();
}
void MeroAdHandler::showExitInterstitial() {
    service().showInterstitial();
}
void MeroAdHandler::showFailureInterstitial() {
    service().showInterstitial();
}
void MeroAdHandler::showPauseInterstitial() {
    service().showInterstitial();
}
void MeroAdHandler::hideBanner() {
    service().RemoveBanner();
}

}  // namespace game
