#pragma once

#include <string_view>

#include "platform/core/Component.hpp"

namespace cc {
template <class T>
class Reflect;
}

namespace game {

// Drives the ad facade on a timer, for test scenes that show what the ads
// look like: each time is seconds after start, negative for never.
class AdProbe : public cc::Component {
public:
    static constexpr std::string_view typeName = "AdProbe";

    float initializeAt = 0;
    float showBigBannerAt = -1;
    float hideBigBannerAt = -1;
    float showInterstitialAt = -1;

    void initialize();
    void showBigBanner();
    void hideBigBanner();
    void showInterstitial();

    static void reflect(cc::Reflect<AdProbe>& r);

protected:
    void start() override;
};

}  // namespace game
