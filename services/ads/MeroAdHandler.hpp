#pragma once

#include <functional>
#include <string>

namespace cc {
class Engine;
}

namespace game {

class AdCalls;

// The one door through which the scenes reach advertising. Holds nothing:
// every ad operation goes to the live service, AdCalls::instance.
class MeroAdHandler {
public:
    // Where the exit event goes (the analytics facade; tests record it).
    using EventSender =
        std::function<void(const std::string& category, const std::string& name, float value)>;

    // Once a run: consent metadata, both networks, analytics.
    static void initializeSDK(bool consent);
    // Once a run, after the first scene has loaded: hooks Quit to the quitting event.
    static void RunOnStart(cc::Engine& engine, EventSender send = defaultSender());
    static void Quit(cc::Engine& engine, const EventSender& send = defaultSender());

    static void showMREC();
    static void hideMREC();
    static void showSuccessInterstitial();
    static void showPlayButtonInterstitial();
    static void showExitInterstitial();
    static void showFailureInterstitial();
    static void showPauseInterstitial();
    static void hideBanner();
    // Kept for callers that ask for them; they have nothing to do.
    static void showBanner() {}
    static void loadRewaredVideo() {}
    static void showRewardedVideo() {}

private:
    [[nodiscard]] static EventSender defaultSender();
    // Throws MissingObject when there is no live service.
    [[nodiscard]] static AdCalls& service();
};

}  // namespace game
