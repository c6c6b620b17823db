#pragma once

#include <string>
#include <string_view>

namespace cc::ads {

// Banner sizes in density-independent points, as the first network names them.
enum class AdSizeKind { Standard, Smart, MediumRectangle };

struct AdSize {
    AdSizeKind kind = AdSizeKind::Standard;
    int width = 320;  // a smart banner spans the screen's width whatever this says
    int height = 50;

    [[nodiscard]] static AdSize standard() { return {AdSizeKind::Standard, 320, 50}; }
    [[nodiscard]] static AdSize smart() { return {AdSizeKind::Smart, 320, 50}; }
    [[nodiscard]] static AdSize mediumRectangle() {
        return {AdSizeKind::MediumRectangle, 300, 250};
    }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// What the first network is asked for: nothing to target in a children's game.
struct AdRequest {};

struct InitStatus {
    bool ready = true;
    std::string description;
};

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

// The public test units built into the stand-in: they always count as test ads.
inline constexpr std::string_view kTestInterstitialUnit = "test/interstitial/0001";
inline constexpr std::string_view kTestBannerUnit = "test/banner/0001";
inline constexpr std::string_view kTestRewardedUnit = "test/rewarded/0001";

[[nodiscard]] inline bool isTestUnit(std::string_view unitId) {
    return unitId.substr(0, 5) == "test/";
}

}  // namespace cc::ads
