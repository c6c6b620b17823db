/*
 * Loads and shows interstitials, banners and rewarded ads, asking the first network before the
 * second for full-screen ads. initializeSDK starts both: the first network's answer is posted to
 * its main-thread executor, which requests the ads, while the second reports through the listener
 * methods and then loads its two placements. Show calls use what earlier loads left in the shared
 * ad fields, and closing a first-network ad starts the next load. A rewarded result comes back
 * through successAction and failAction, which ShowRewardedAd stores before asking either network.
 */
#include "services/ads/AdCalls.hpp"

#include <exception>
#include <utility>

#include "platform/ads/AdFieldNames.hpp"
#include "platform/ads/AdHost.hpp"
#include "platform/app/App.hpp"
#include "platform/core/FirstOneStays.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/engine/Engine.hpp"
#include "services/ads/MeroAdHandler.hpp"

namespace game {

using cc::ads::AdPosition;
using cc::ads::AdRequest;
using cc::ads::AdSize;
using cc::ads::BannerView;
using cc::ads::InterstitialAd;
using cc::ads::RewardedAd;

void AdCalls::awake() {
    // A later duplicate returns here, before it can register a second quit hook.
    if (!cc::firstOneStays(instance, *this)) return;
    // The run's quit hook, registered once by the service that stays.
    cc::Engine& e = engine();
    // The lambda captures the engine and not this, so the hook does not depend on the component
    // still existing when it runs.
    e.app().runAfterFirstSceneLoad([&e] { MeroAdHandler::RunOnStart(e); });
}

// With TestAds set, the library's test units replace the unit ids from the scene data. Requests
// read these fields each time they run, so loads made after this point use the test ids.
void AdCalls::start() {
    if (!TestAds) return;
    const std::string interstitial(cc::ads::kTestInterstitialUnit);
    const std::string banner(cc::ads::kTestBannerUnit);
    Net1_Interstitial_Android = interstitial;
    Net1_Interstitial2_Android = interstitial;
    Net1_Interstitial3_Android = interstitial;
    Net1_Banner_Android1 = banner;
    Net1_Banner_Android2 = banner;
    Net1_Big_Banner_Android = banner;
    Net1_Rewarded_Android = std::string(cc::ads::kTestRewardedUnit);
}

void AdCalls::onDestroy() {
    // A duplicate must leave the live service's pointer alone.
    if (instance != this) return;
    instance = nullptr;
    // Uses get and not host(), which would add an AdHost to an object being destroyed. Callbacks
    // given to the networks capture this, hence the cancel before the component goes.
    if (auto* h = object().get<cc::ads::AdHost>()) h->cancelAll();
}

cc::ads::AdHost& AdCalls::host() {
    if (auto* h = object().get<cc::ads::AdHost>()) return *h;
    return object().add<cc::ads::AdHost>();
}

void AdCalls::initializeSDK() {
    cc::ads::FirstNetwork& first = host().first();
    // Set before initialise, because initComplete gives up while m_executor is null.
    m_executor = &first.mainThread();
    first.initialise([this](const cc::ads::InitStatus& status) { initComplete(status); });
    host().second().initialise(Net2IdAndroid, TestAds, *this);
}

void AdCalls::initComplete(const cc::ads::InitStatus& /*status*/) {
    if (m_executor == nullptr) return;  // not initialised by this service
    // The ad fields have no lock, so the requests run in the posted task and not on the network's
    // thread.
    m_executor->post([this] {
        engine().guard(this, "initComplete", [this] {
            CreateAndLoadRewardedAd();
            RequestInterstitial1();
            RequestInterstitial2();
            RequestInterstitial3();
            RequestBanner1();
            RequestBigBanner();
            if (TwoBanners) RequestBanner2();
        });
    });
}

void AdCalls::onInitializationComplete() {
    loadNet2Interstitial();
    loadNet2Rewarded();
    log("Second network initialization complete.");
}

void AdCalls::onInitializationFailed(const std::string& message) {
    log("Second network initialization failed: " + message);
}

// Drops the slot's held ad and loads a new one. The slot carries member pointers, so one body
// serves three interstitials: for "ad2" it reads Net1_Interstitial2_Android and fills
// interstitial2. The field stays null until a load succeeds, and ready() takes null as not ready.
void AdCalls::requestInterstitial(const Slot& slot) {
    const std::string unitId = this->*slot.unitId;
    std::shared_ptr<InterstitialAd>& held = this->*slot.field;
    if (held) {
        held->destroy();
        held.reset();
    }
    const std::string word = slot.word;
    log("Loading the interstitial " + word + ".");
    host().first().loadInterstitial(
        unitId, AdRequest{},
        [this, slot, word](std::shared_ptr<InterstitialAd> ad, const std::string& error) {
            // A null ad or a non-empty error ends the attempt and leaves the slot empty. No retry
            // starts here; showInterstitial requests again when it finds no slot ready.
            if (!ad || !error.empty()) {
                engine().log().error("interstitial " + word +
                                     " failed to load an ad with error : " + error);
                return;
            }
            log("Interstitial " + word + " loaded with response : ");
            this->*slot.field = ad;
            // Closing the ad requests its successor, so the slot refills after a showing. The
            // lambda keeps copies of slot and word, since the reference parameter is gone by the
            // time it runs.
            ad->fullScreenContentClosed().subscribe([this, slot, word] {
                log("Interstitial " + word + " full screen content closed.");
                requestInterstitial(slot);
            });
        });
}

void AdCalls::RequestInterstitial1() {
    requestInterstitial({&AdCalls::interstitial1, &AdCalls::Net1_Interstitial_Android, "ad1"});
}
void AdCalls::RequestInterstitial2() {
    requestInterstitial({&AdCalls::interstitial2, &AdCalls::Net1_Interstitial2_Android, "ad2"});
}
void AdCalls::RequestInterstitial3() {
    requestInterstitial({&AdCalls::interstitial3, &AdCalls::Net1_Interstitial3_Android, "ad3"});
}

// Follows the same cycle as requestInterstitial, plus a flag. isRewardedAdLoaded is written when a
// load answers, not when one starts, so during a reload it keeps the last result: after a shown ad
// closes it is still true while rewardedAd is null.
void AdCalls::CreateAndLoadRewardedAd() {
    if (rewardedAd) {
        rewardedAd->destroy();
        rewardedAd.reset();
    }
    log("Loading the rewarded ad.");
    host().first().loadRewarded(
        Net1_Rewarded_Android, AdRequest{},
        [this](std::shared_ptr<RewardedAd> ad, const std::string& error) {
            if (ad && error.empty()) {
                log("Rewarded ad loaded with response : ");
                rewardedAd = ad;
                isRewardedAdLoaded = true;
                ad->fullScreenContentClosed().subscribe([this] {
                    CreateAndLoadRewardedAd();
                    log("Rewarded ad full screen content closed.");
                });
            } else {
                engine().log().error("Rewarded ad failed to load an ad with error : " + error);
                isRewardedAdLoaded = false;
            }
        });
}

// The view parameter refers to the member itself, so the assignment below replaces bannerView1 or
// bannerView2.
void AdCalls::requestBanner(const char* line, const std::string& unitId, AdPosition position,
                            std::shared_ptr<BannerView>& view) {
    log(line);
    const AdSize size = _bannerType == AdSizes::SmartBanner ? AdSize::smart() : AdSize::standard();
    // A view already held is replaced as it is: the network keeps showing it.
    view = host().first().createBanner(unitId, size, position);
    view->load(AdRequest{});
}

void AdCalls::RequestBanner1() {
    requestBanner("Banner Ad 1 Req", Net1_Banner_Android1, _bannerPosition1, bannerView1);
}

void AdCalls::RequestBanner2() {
    requestBanner("Banner Ad 2 Req", Net1_Banner_Android2, _bannerPosition2, bannerView2);
}

void AdCalls::RequestBigBanner() {
    log("Big Banner Ad Req");
    BigBannerView = host().first().createBanner(Net1_Big_Banner_Android, AdSize::mediumRectangle(),
                                                AdPosition::BottomLeft);
    // Subscribed before load, so that a quick answer is not missed.
    BigBannerView->loaded().subscribe([this] { BigBannerAdLoaded(); });
    BigBannerView->load(AdRequest{});
}

// Hides the view once loaded, which keeps the big banner out of sight until showBigBanner. The
// flag gates showing and hiding alike: a show call made before the first load finishes is dropped,
// not remembered.
void AdCalls::BigBannerAdLoaded() {
    log("Big Banner Ad Loaded");
    if (BigBannerView) BigBannerView->hide();
    isBigBannerLoaded = true;
}

void AdCalls::showBigBanner() {
    if (isBigBannerLoaded && BigBannerView) BigBannerView->show();
}

void AdCalls::hideBigBanner() {
    if (isBigBannerLoaded && BigBannerView) BigBannerView->hide();
}

void AdCalls::ShowBanner() {
    RequestBanner1();
    if (TwoBanners) RequestBanner2();
}

void AdCalls::RemoveBanner() {
    try {
        if (bannerView1) bannerView1->destroy();
        if (bannerView2) bannerView2->destroy();
    } catch (const std::exception& e) {
        log(e.what());
    }
}

bool AdCalls::ready(const std::shared_ptr<InterstitialAd>& ad) const {
    return ad && ad->canShow();
}

// Shows the first ready slot in the order 1, 2, 3 and returns at once. With slot 1 empty and slot
// 2 ready, slot 2 is shown and slot 1 is not requested again. Past the three checks the second
// network gets its turn, and all three slots are requested anew for a later call.
void AdCalls::showInterstitial() {
    try {
        if (ready(interstitial1)) return interstitial1->show();
        if (ready(interstitial2)) return interstitial2->show();
        if (ready(interstitial3)) return interstitial3->show();
        if (host().second().isInitialised()) {
            host().second().show(myIntPlacementId, *this);
        } else {
            log("No Interstital was Loaded");
            loadNet2Interstitial();
        }
        RequestInterstitial1();
        RequestInterstitial2();
        RequestInterstitial3();
        log("First network had no interstitial loaded.");
    } catch (const std::exception& e) {
        log(e.what());
    }
}

// Stores the actions first, since the result arrives later through the reward callback or
// onShowComplete. A false isRewardedAdLoaded leads to the second network if it is initialised;
// otherwise failAction runs at once and a new load begins.
void AdCalls::ShowRewardedAd(std::function<void()> success, std::function<void()> fail) {
    try {
        successAction = std::move(success);
        failAction = std::move(fail);
        log("Adcall Show Rewarded Video Called");
        if (!isRewardedAdLoaded) {
            log("No first network rewarded ad: trying the second network.");
            if (host().second().isInitialised()) {
                host().second().show(myRewPlacementId, *this);
                log("Second network rewarded ad shown.");
            } else {
                runAction(failAction, "failAction");
                CreateAndLoadRewardedAd();
                log("Second network was not ready for a rewarded ad.");
            }
        } else if (rewardedAd && rewardedAd->canShow()) {
            rewardedAd->show([this](const cc::ads::Reward&) {
                runAction(successAction, "successAction");
                log("Rewarded Ad Reward Given");
            });
            log("First network rewarded ad shown.");
        }
        // Otherwise the shown ad is being replaced: nothing to show, nothing to report.
    } catch (const std::exception& e) {
        log(e.what());
        log("Inside Show Rewarded Exception");
    }
}

// An empty action is ignored, as calling an empty std::function would throw
// std::bad_function_call.
void AdCalls::runAction(const std::function<void()>& action, std::string_view name) {
    if (!action) return;
    const std::function<void()> copy = action;  // the action may hand over new ones
    engine().guard(this, name, copy);
}

void AdCalls::loadNet2Interstitial() {
    host().second().load(myIntPlacementId, *this);
}

void AdCalls::loadNet2Rewarded() {
    host().second().load(myRewPlacementId, *this);
}

void AdCalls::showNet2Interstitial() {
    try {
        if (!host().second().isInitialised()) return;
        log("Showing the second network's interstitial for game " + Net2IdAndroid);
        host().second().show(myIntPlacementId, *this);
    } catch (const std::exception& e) {
        log(e.what());
    }
}

// The stored actions are passed by value, so ShowRewardedAd gets copies and can move them back
// into the same members.
void AdCalls::showNet2Rewarded() {
    ShowRewardedAd(successAction, failAction);
}

// The placement id tells the two kinds apart, and each is loaded again after its showing; an
// unknown id is just logged. For the rewarded placement, a state other than Skipped runs
// successAction.
void AdCalls::onShowComplete(const std::string& placementId, cc::ads::ShowCompletionState state) {
    const bool skipped = state == cc::ads::ShowCompletionState::Skipped;
    if (placementId == myIntPlacementId) {
        loadNet2Interstitial();
        log("Second network interstitial completed.");
    } else if (placementId == myRewPlacementId) {
        // A skipped video has not earned its reward.
        if (skipped)
            runAction(failAction, "failAction");
        else
            runAction(successAction, "successAction");
        loadNet2Rewarded();
        log("Second network rewarded ad completed.");
    }
    log("Second network show complete: " + placementId + (skipped ? " (skipped)" : " (completed)"));
}

void AdCalls::onShowFailure(const std::string& placementId, const std::string& message) {
    log("Second network show failed: " + placementId + ": " + message);
}

void AdCalls::onShowStart(const std::string& placementId) {
    log("Second network show started: " + placementId);
}

void AdCalls::onShowClick(const std::string& placementId) {
    log("Second network ad clicked: " + placementId);
}

void AdCalls::onAdLoaded(const std::string& placementId) {
    log("Second network ad loaded: " + placementId);
}

void AdCalls::onAdFailedToLoad(const std::string& placementId, const std::string& message) {
    log("Second network ad failed to load: " + placementId + ": " + message);
}

// The strings do not follow a C++ rename. ShowRewardedAd takes two actions and is not registered;
// showNet2Rewarded reaches it without arguments.
void AdCalls::reflect(cc::Reflect<AdCalls>& r) {
    r.field("Net2IdAndroid", &AdCalls::Net2IdAndroid)
        .field("myRewPlacementId", &AdCalls::myRewPlacementId)
        .field("myIntPlacementId", &AdCalls::myIntPlacementId)
        .field("Net1_Interstitial_Android", &AdCalls::Net1_Interstitial_Android)
        .field("Net1_Interstitial2_Android", &AdCalls::Net1_Interstitial2_Android)
        .field("Net1_Interstitial3_Android", &AdCalls::Net1_Interstitial3_Android)
        .field("Net1_Banner_Android1", &AdCalls::Net1_Banner_Android1)
        .field("Net1_Banner_Android2", &AdCalls::Net1_Banner_Android2)
        .field("Net1_Big_Banner_Android", &AdCalls::Net1_Big_Banner_Android)
        .field("Net1_Rewarded_Android", &AdCalls::Net1_Rewarded_Android)
        .field("_bannerType", &AdCalls::_bannerType)
        .field("_bannerPosition1", &AdCalls::_bannerPosition1)
        .field("_bannerPosition2", &AdCalls::_bannerPosition2)
        .field("TestAds", &AdCalls::TestAds)
        .field("TwoBanners", &AdCalls::TwoBanners)
        .operation("initializeSDK", &AdCalls::initializeSDK)
        .operation("showInterstitial", &AdCalls::showInterstitial)
        .operation("showBigBanner", &AdCalls::showBigBanner)
        .operation("hideBigBanner", &AdCalls::hideBigBanner)
        .operation("ShowBanner", &AdCalls::ShowBanner)
        .operation("RemoveBanner", &AdCalls::RemoveBanner)
        .operation("CreateAndLoadRewardedAd", &AdCalls::CreateAndLoadRewardedAd)
        .operation("RequestBigBanner", &AdCalls::RequestBigBanner)
        .operation("loadNet2Interstitial", &AdCalls::loadNet2Interstitial)
        .operation("loadNet2Rewarded", &AdCalls::loadNet2Rewarded)
        .operation("showNet2Interstitial", &AdCalls::showNet2Interstitial)
        .operation("showNet2Rewarded", &AdCalls::showNet2Rewarded);
}

}  // namespace game
