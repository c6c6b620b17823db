#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "platform/ads/AdLayer.hpp"
#include "platform/ads/AdSettings.hpp"
#include "platform/ads/FirstNetwork.hpp"
#include "platform/ads/StandInSchedule.hpp"

namespace cc::ads {

// The first network without a network: initialisation completes on a thread
// of its own (in a page, at the next frame: ads/browser/), loads fill after the configured latency
// (seeded), and ads show on the ad layer.
class StandInFirstNetwork final : public FirstNetwork {
public:
    StandInFirstNetwork(const NetworkBehaviour& behaviour, AdLayer& layer);
    ~StandInFirstNetwork() override;
    StandInFirstNetwork(const StandInFirstNetwork&) = delete;
    StandInFirstNetwork& operator=(const StandInFirstNetwork&) = delete;

    void initialise(std::function<void(const InitStatus&)> done) override;
    [[nodiscard]] MainThreadExecutor& mainThread() override { return m_executor; }
    void loadInterstitial(const std::string& unitId, const AdRequest& request,
                          LoadCompletion<InterstitialAd> done) override;
    void loadRewarded(const std::string& unitId, const AdRequest& request,
                      LoadCompletion<RewardedAd> done) override;
    [[nodiscard]] std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                                           AdPosition position) override;
    void cancelPending() override;

    // The frame: waits for the initialisation thread if it has not ended
    // (it only calls back), pumps the main-thread executor, then runs the
    // loads that are due.
    void frame(double seconds) override;
    // Waits for the initialisation thread (tests).
    void joinInitialisation();

    // Used by the stand-in's banners.
    void scheduleBannerLoad(const std::string& unitId, std::function<void(bool filled)> done);

private:
    template <class Ad, class Made>
    void load(const std::string& unitId, LoadCompletion<Ad> done);

    NetworkBehaviour m_behaviour;
    AdLayer& m_layer;
    MainThreadExecutor m_executor;
    StandInSchedule m_schedule;
    FillDice m_dice;
    std::thread m_initThread;
    std::function<void()> m_initPending;  // a page's: completed by the next frame
    std::shared_ptr<int> m_generation;    // a new one on cancel: older ads go quiet
};

}  // namespace cc::ads
