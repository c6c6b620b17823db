#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdSettings.hpp"
#include "platform/ads/AdTypes.hpp"
#include "platform/app/PointerEvent.hpp"
#include "platform/core/Math.hpp"

namespace cc {}

namespace cc::ads {

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;

    [[nodiscard]] bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
    }
    [[nodiscard]] Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

enum class FullScreenKind { Interstitial, Rewarded };

// A full-screen ad handed to the layer by a network.
struct FullScreenView {
    FullScreenKind kind = FullScreenKind::Interstitial;
    std::string unitId;
    bool test = true;
    // Rewarded only: runs once, when the player has watched the whole length.
    std::function<void()> onReward;
    // Runs once, when the view goes; `rewardEarned` is always false for an
    // interstitial and true for a rewarded ad watched to its end.
    std::function<void(bool rewardEarned)> onClosed;
};

// What the ad networks show above the game, in screen pixels (origin top
// left): banners at their positions and at most one full-screen ad, which
// takes every press while it is up. The front end draws it last and routes
// the pointer to it before the UI.
class AdLayer {
public:
    using BannerId = int;

    struct BannerItem {
        BannerId id = 0;
        ScreenRect rect;
        AdSizeKind size = AdSizeKind::Standard;
        std::string label;  // "Test ad" or "Ad"
        std::string unitId;
    };
    struct FullScreenItem {
        FullScreenKind kind = FullScreenKind::Interstitial;
        ScreenRect rect;
        std::string label;
        std::string_view unitId;  // the layer's own, until the ad closes
        std::optional<ScreenRect> close;
        std::optional<ScreenRect> skip;
        int secondsLeft = 0;  // rewarded: until the reward
    };

    explicit AdLayer(const AdSettings& settings = {});

    // A banner starts hidden.
    BannerId addBanner(std::string unitId, AdSize size, AdPosition position, bool test);
    void setBannerVisible(BannerId id, bool visible);
    void removeBanner(BannerId id);
    [[nodiscard]] bool bannerVisible(BannerId id) const;
    // The heights of the bands the strip banners at the top and at the bottom
    // take, shown or not, from their making to their removal. The medium
    // rectangle is not a strip and takes no band.
    [[nodiscard]] std::pair<float, float> bannerBands(Vec2 screenSize) const;
    // The height of a standard strip banner on that screen.
    [[nodiscard]] static float stripHeight(const AdSettings& settings, Vec2 screenSize);

    // Refuses (returns false) while another full-screen ad is up.
    bool showFullScreen(FullScreenView view);
    [[nodiscard]] bool fullScreenShowing() const { return m_full.has_value(); }
    // Closes the full-screen ad as its close button would (a rewarded ad not
    // yet earned counts as skipped). Returns whether one was up.
    bool closeFullScreen();

    // Game time passes: the reward, the close and skip buttons, auto-close.
    void advance(double seconds);
    // Before the UI sees the pointer: true while the layer owns the press
    // (a full-screen ad is up, or the press began on one).
    bool routePointer(const PointerEvent& pointer, Vec2 screenSize);

    [[nodiscard]] std::vector<BannerItem> visibleBanners(Vec2 screenSize) const;
    // The same into `out`, whose storage is reused: no allocation once it is
    // large enough.
    void visibleBanners(Vec2 screenSize, std::vector<BannerItem>& out) const;
    [[nodiscard]] std::optional<FullScreenItem> fullScreen(Vec2 screenSize) const;
    // Where to tap to close the full-screen ad, while its close button shows.
    [[nodiscard]] std::optional<ScreenRect> closeButtonRect(Vec2 screenSize) const;
    [[nodiscard]] std::optional<ScreenRect> skipButtonRect(Vec2 screenSize) const;

    // Takes everything down without running a callback.
    void clear();

private:
    struct Banner {
        BannerId id;
        std::string unitId;
        AdSize size;
        AdPosition position;
        bool test;
        bool visible = false;
    };
    struct Full {
        FullScreenView view;
        double elapsed = 0;
        bool rewardEarned = false;
    };

    [[nodiscard]] float pixelsPerPoint(Vec2 screen) const;
    [[nodiscard]] ScreenRect bannerRect(const Banner& b, Vec2 screen) const;
    [[nodiscard]] bool closeVisible() const;
    [[nodiscard]] bool skipVisible() const;
    void finish();

    AdSettings m_settings;
    std::vector<Banner> m_banners;
    std::optional<Full> m_full;
    BannerId m_nextId = 1;
    bool m_ownsPress = false;
};

}  // namespace cc::ads
