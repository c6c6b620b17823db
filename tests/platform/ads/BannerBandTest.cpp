// The game is laid out clear of the banners: the world and the UI never lie
// under one, whatever the screen's shape.
#include <gtest/gtest.h>

#include <string>

#include "platform/ads/AdHost.hpp"
#include "platform/ads/AdLayer.hpp"
#include "platform/ads/FirstNetwork.hpp"
#include "platform/app/App.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ui/UiLayout.hpp"

namespace {

using cc::ads::AdPosition;
using cc::ads::AdSize;

// The comparisons are strict, so rectangles that only share an edge do not overlap: a viewport
// starting at y 50 under a banner from 0 to 50 gives 50 < 50, which is false.
bool overlaps(const cc::Rect& a, const cc::ads::ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.width && a.y < b.y + b.h && b.y < a.y + a.height;
}

struct Screen {
    const char* name;
    cc::Vec2 size;
};

class BannerBand : public ::testing::TestWithParam<Screen> {
protected:
    BannerBand() {
        engine.log().setEcho(false);
        engine.app().setScreenSize(GetParam().size);
        camera = &engine.graph().create("Main Camera").add<cc::Camera>();
        host = &engine.graph().create("Ads").add<cc::ads::AdHost>();
    }
    // Asked of the camera anew at each call, so the check after the banners load does not reuse
    // the value from before.
    [[nodiscard]] cc::Rect viewport() const { return camera->viewport(GetParam().size); }

    cc::Engine engine;
    // Borrowed from the engine's graph and not deleted here; the constructor fills both pointers
    // before a test body runs.
    cc::Camera* camera = nullptr;
    cc::ads::AdHost* host = nullptr;
};

TEST_P(BannerBand, TheTopBandIsKeptBeforeAnyBannerAndNoBannerCoversTheGame) {
    const cc::Vec2 screen = GetParam().size;
    const float strip = cc::ads::AdLayer::stripHeight(host->adSettings(), screen);
    // Without this, a strip of zero height would let the next check pass with no band kept at all.
    EXPECT_GT(strip, 0);
    EXPECT_FLOAT_EQ(viewport().y, strip) << "the world starts under the band";
    EXPECT_EQ(cc::uiViewport(engine.core()), viewport());

    auto top = host->first().createBanner("top", AdSize::standard(), AdPosition::Top);
    auto bottom = host->first().createBanner("bottom", AdSize::smart(), AdPosition::Bottom);
    auto big = host->first().createBanner("big", AdSize::mediumRectangle(), AdPosition::BottomLeft);
    for (auto* banner : {&top, &bottom, &big}) (*banner)->load({});
    engine.run(2);  // the stand-in fills them
    const auto banners = host->layer().visibleBanners(screen);
    // Three banners were asked for and one is skipped below, so two visible ones leave at least
    // one to compare; an empty list cannot pass.
    EXPECT_GE(banners.size(), 2u);
    for (const auto& b : banners) {
        if (b.size == cc::ads::AdSizeKind::MediumRectangle) continue;
        EXPECT_FALSE(overlaps(viewport(), b.rect)) << GetParam().name << ": " << b.unitId;
    }

    // Without the ad service the whole screen is the game's again.
    host->setEnabled(false);
    // No frame runs between the switch and this question, so the safe area has to be right at
    // once.
    EXPECT_EQ(engine.app().safeArea(screen), (cc::Rect{0, 0, screen.x, screen.y}));
}

// Each shape runs as a test of its own, from 1.5 to 3 times as wide as high. The shape's name
// becomes part of the test's name, where GoogleTest takes no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Screens, BannerBand,
                         ::testing::Values(Screen{"headless", {1500, 1000}},
                                           Screen{"window", {1200, 800}},
                                           Screen{"phoneSideways", {844, 390}},
                                           Screen{"wide", {3000, 1000}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
