#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdTypes.hpp"
#include "platform/ads/MainThreadExecutor.hpp"
#include "platform/core/Event.hpp"

namespace cc::ads {

// A loaded full-screen ad of the first network. show() throws std::runtime_error
// when the ad cannot be shown (already shown, destroyed, another one up).
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    [[nodiscard]] virtual bool canShow() const = 0;
    virtual void destroy() = 0;
    // Raised on the main thread when the player closes the ad.
    [[nodiscard]] Event<>& fullScreenContentClosed() { return m_closed; }

private:
    Event<> m_closed;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    // `onReward` runs on the main thread once the player has watched enough.
    virtual void show(std::function<void(const Reward&)> onReward) = 0;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    // Once loaded, a banner shows itself unless it was hidden.
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
    // Raised on the main thread each time the banner has loaded an ad.
    [[nodiscard]] Event<>& loaded() { return m_loaded; }

private:
    Event<> m_loaded;
};

// The first network's SDK as the game sees it. A real binding implements
// this; the stand-in does so without a network.
class FirstNetwork {
public:
    template <class Ad>
    using LoadCompletion = std::function<void(std::shared_ptr<Ad> ad, const std::string& error)>;

    virtual ~FirstNetwork() = default;
    // `done` arrives on one of the SDK's own threads, not the main thread.
    virtual void initialise(std::function<void(const InitStatus&)> done) = 0;
    [[nodiscard]] virtual MainThreadExecutor& mainThread() = 0;
    // Completions run on the main thread; an error is a non-empty text.
    virtual void loadInterstitial(const std::string& unitId, const AdRequest& request,
                                  LoadCompletion<InterstitialAd> done) = 0;
    virtual void loadRewarded(const std::string& unitId, const AdRequest& request,
                              LoadCompletion<RewardedAd> done) = 0;
    [[nodiscard]] virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId,
                                                                   AdSize size,
                                                                   AdPosition position) = 0;
    // Drops pending completions and takes every ad view down without events
    // (the service behind them is going).
    virtual void cancelPending() = 0;
    // Once a frame on the main thread: runs what the SDK's threads handed over.
    virtual void frame(double /*seconds*/) { mainThread().runPending(); }
};

}  // namespace cc::ads
