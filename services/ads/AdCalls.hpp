#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/AdTypes.hpp"
#include "platform/ads/FirstNetwork.hpp"
#include "platform/ads/SecondNetwork.hpp"
#include "platform/core/Component.hpp"
#include "services/ads/AdSizes.hpp"

namespace cc {
template <class T>
class Reflect;
namespace ads {
class AdHost;
}
}  // namespace cc

namespace game {

// The game's one connection to both ad networks. Lives on a scene object
// that survives scene loads; the first one of the run stays.
class AdCalls : public cc::Component,
                public cc::ads::InitializationListener,
                public cc::ads::LoadListener,
                public cc::ads::ShowListener {
public:
    static constexpr std::string_view typeName = "AdCalls";

    // The single live service of the run (null before the first and after it goes).
    static inline AdCalls* instance = nullptr;

    std::shared_ptr<cc::ads::InterstitialAd> interstitial1, interstitial2, interstitial3;
    std::shared_ptr<cc::ads::BannerView> bannerView1, bannerView2;
    std::shared_ptr<cc::ads::BannerView> BigBannerView;
    std::shared_ptr<cc::ads::RewardedAd> rewardedAd;
    std::string Net2IdAndroid;
    std::string myRewPlacementId = "Rewarded_Android";
    std::string myIntPlacementId = "Interstitial_Android";
    std::string Net1_Interstitial_Android, Net1_Interstitial2_Android, Net1_Interstitial3_Android;
    std::string Net1_Banner_Android1, Net1_Banner_Android2;
    std::string Net1_Big_Banner_Android;
    std::string Net1_Rewarded_Android;
    AdSizes _bannerType = AdSizes::Banner;
    cc::ads::AdPosition _bannerPosition1 = cc::ads::AdPosition::Top;
    cc::ads::AdPosition _bannerPosition2 = cc::ads::AdPosition::Bottom;
    bool TestAds = false;
    bool TwoBanners = false;
    bool isRewardedAdLoaded = false;
    bool isBigBannerLoaded = false;
    std::function<void()> successAction, failAction;

    void initializeSDK();
    // Arrives on the first network's own thread: only hands work to its executor.
    void initComplete(const cc::ads::InitStatus& status);
    void showInterstitial();
    void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);
    void showBigBanner();
    void hideBigBanner();
    void ShowBanner();
    void RemoveBanner();
    void CreateAndLoadRewardedAd();
    void RequestBigBanner();
    void loadNet2Interstitial();
    void loadNet2Rewarded();
    void showNet2Interstitial();
    void showNet2Rewarded();

    // The second network's listener.
    void onInitializationComplete() override;
    void onInitializationFailed(const std::string& message) override;
    void onAdLoaded(const std::string& placementId) override;
    void onAdFailedToLoad(const std::string& placementId, const std::string& message) override;
    void onShowFailure(const std::string& placementId, const std::string& message) override;
    void onShowStart(const std::string& placementId) override;
    void onShowClick(const std::string& placementId) override;
    void onShowComplete(const std::string& placementId,
                        cc::ads::ShowCompletionState state) override;

    // Where the networks live: this object's AdHost, added when first needed.
    [[nodiscard]] cc::ads::AdHost& host();

    static void reflect(cc::Reflect<AdCalls>& r);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    struct Slot {
        std::shared_ptr<cc::ads::InterstitialAd> AdCalls::*field;
        std::string AdCalls::*unitId;
        const char* word;
    };
    void RequestInterstitial1();
    void RequestInterstitial2();
    void RequestInterstitial3();
    void RequestBanner1();
    void RequestBanner2();
    void BigBannerAdLoaded();
    void requestInterstitial(const Slot& slot);
    void requestBanner(const char* line, const std::string& unitId, cc::ads::AdPosition position,
                       std::shared_ptr<cc::ads::BannerView>& view);
    [[nodiscard]] bool ready(const std::shared_ptr<cc::ads::InterstitialAd>& ad) const;
    // The game's own operations run guarded: a fault there must not reach an SDK.
    void runAction(const std::function<void()>& action, std::string_view name);

    cc::ads::MainThreadExecutor* m_executor = nullptr;
};

}  // namespace game
