#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdLayer.hpp"
#include "platform/ads/AdSettings.hpp"
#include "platform/ads/StandInFirstNetwork.hpp"
#include "platform/ads/sdl/AdLayerDrawer.hpp"
#include "platform/app/Input.hpp"
#include "platform/core/DataDirectory.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/sdl/SdlPtr.hpp"
#include "platform/render/sdl/TextRenderer.hpp"

namespace {

using namespace cc::ads;

// Expected positions below follow from this size, such as the centre at (750, 500) and the far
// edges at 1500 and 1000.
const cc::Vec2 kScreen{1500, 1000};

TEST(AdSettingsTest, BadFilesGiveTheDefaultsAndOneError) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // The last key is misspelt on purpose: an unknown key has to be an error, so that a typing
    // mistake in a settings file does not pass unnoticed.
    const Case cases[] = {{"{ not json", "not JSON"},
                          {R"({"first": {"fillRate": 2}})", "first: fillRate"},
                          {R"({"closeDelay": "soon"})", "closeDelay"},
                          {R"({"frist": {}})", "unknown key \"frist\""}};
    for (const auto& c : cases) {
        EXPECT_THROW(
            {
                try {
                    (void)parseAdSettings(c.text);
                } catch (const std::runtime_error& e) {
                    // The message has to name the offending key. The inner catch checks that and
                    // rethrows, so that EXPECT_THROW still sees the exception and its type.
                    EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
                        << e.what();
                    throw;
                }
            },
            std::runtime_error)
            << c.text;
    }
    cc::Log log;
    log.setEcho(false);
    // A file that does not exist is a normal case: defaults, and not even a log line.
    const AdSettings missing = loadAdSettings("/nowhere/ads.json", log);
    EXPECT_EQ(log.size(), 0u);
    EXPECT_EQ(missing.first.fillRate, 1.0);
    // Keys left out keep their defaults, also when a sibling network is configured. The last check
    // compares with a fresh AdSettings, so it holds if the default changes.
    const AdSettings s =
        parseAdSettings(R"({"second": {"loadLatency": 2, "seed": 9}, "autoCloseAfter": 3})");
    EXPECT_EQ(s.second.loadLatency, 2);
    EXPECT_EQ(s.second.seed, 9u);
    EXPECT_EQ(s.autoCloseAfter, 3);
    EXPECT_EQ(s.first.loadLatency, AdSettings{}.first.loadLatency);
}

// Sixteen loads at even odds, returned as true for each one that came back with an ad. The latency
// is 0, yet the completions still wait for frame(0), which delivers all of them before the local
// vector is returned.
std::vector<bool> fills(std::uint32_t seed) {
    AdLayer layer;
    NetworkBehaviour b;
    b.loadLatency = 0;
    b.fillRate = 0.5;
    b.seed = seed;
    StandInFirstNetwork network(b, layer);
    std::vector<bool> got;
    for (int i = 0; i < 16; ++i)
        network.loadInterstitial("live/x", {},
                                 [&](std::shared_ptr<InterstitialAd> ad, const std::string&) {
                                     got.push_back(ad != nullptr);
                                 });
    network.frame(0);
    return got;
}

TEST(StandInFirstNetworkTest, SeededFillRepeats) {
    const auto a = fills(3);
    EXPECT_EQ(a.size(), 16u);
    EXPECT_EQ(a, fills(3));
    EXPECT_NE(a, std::vector<bool>(16, a.front()));  // half the loads fill, not all or none
}

TEST(StandInFirstNetworkTest, CompletionsNeverArriveInsideTheCall) {
    AdLayer layer;
    NetworkBehaviour b;
    b.loadLatency = 0.5;
    StandInFirstNetwork network(b, layer);
    std::shared_ptr<InterstitialAd> got;
    network.loadInterstitial(
        "test/interstitial/0001", {},
        [&](std::shared_ptr<InterstitialAd> ad, const std::string&) { got = ad; });
    // Still empty right after the call, and again 0.4 s into a latency of 0.5 s; the further 0.1 s
    // completes the load.
    EXPECT_FALSE(got);
    network.frame(0.4);
    EXPECT_FALSE(got);
    network.frame(0.1);
    ASSERT_TRUE(got);
    // An ad can be shown once. Afterwards canShow() is false and a second show() throws.
    got->show();
    EXPECT_FALSE(got->canShow());
    EXPECT_THROW(got->show(), std::runtime_error);
}

TEST(StandInFirstNetworkTest, InitialisationCompletesOnAnotherThread) {
    AdLayer layer;
    StandInFirstNetwork network({}, layer);
    std::thread::id completedOn;
    network.initialise([&](const InitStatus&) { completedOn = std::this_thread::get_id(); });
    // Joining comes before completedOn is read, because the other thread writes it without a lock.
    network.joinInitialisation();
    // A default thread id means that the completion never ran, so this check has to accompany the
    // next one, which would pass with that value.
    EXPECT_NE(completedOn, std::thread::id());
    EXPECT_NE(completedOn, std::this_thread::get_id());
}

// A parent closes or skips a full-screen ad: each button is at least 9 mm on
// its short side on a 6.1-inch phone held sideways (2532 x 1170 pixels, 457
// to the inch), and as large a share of the screen on the headless one.
TEST(AdLayerTest, TheCloseAndSkipButtonsAreAParentsSize) {
    // The diagonal is about 2789 pixels; over 6.1 inches that is 457 to the inch, or 18 to the
    // millimetre. 9 mm therefore come to about 162 pixels.
    const double pixelsPerMm = std::hypot(2532.0, 1170.0) / 6.1 / 25.4;
    struct Case {
        const char* name;
        cc::Vec2 screen;
        double minSide;
    };
    // The headless minimum scales with the screen height: 162 * 1000 / 1170 is about 138 pixels.
    for (const Case& c : {Case{"phone", {2532, 1170}, 9 * pixelsPerMm},
                          Case{"headless", kScreen, 9 * pixelsPerMm * 1000 / 1170}}) {
        SCOPED_TRACE(c.name);
        AdSettings s;
        // Without delays the buttons are there from the start, so the layer need not be advanced.
        s.closeDelay = 0;
        s.skipDelay = 0;
        for (FullScreenKind kind : {FullScreenKind::Interstitial, FullScreenKind::Rewarded}) {
            // A new layer for each kind, as a layer holds only one full-screen ad at a time.
            AdLayer layer(s);
            FullScreenView view;
            view.kind = kind;
            ASSERT_TRUE(layer.showFullScreen(std::move(view)));
            // An interstitial is left by its close button, a rewarded ad by its skip button.
            const auto button = kind == FullScreenKind::Interstitial
                                    ? layer.closeButtonRect(c.screen)
                                    : layer.skipButtonRect(c.screen);
            ASSERT_TRUE(button.has_value());
            EXPECT_GE(std::min(button->w, button->h), c.minSide);
            EXPECT_LE(button->x + button->w, c.screen.x);
            EXPECT_GE(button->y, 0);
            EXPECT_LE(button->y + button->h, c.screen.y);
        }
    }
}

struct PressCase {
    const char* name;
    double watched;
    bool onClose;  // else in the middle of the screen
    bool closes;
};

TEST(AdLayerTest, AFullScreenAdTakesEveryPressAndClosesOnlyByItsButton) {
    const PressCase cases[] = {{"close not yet shown", 0.5, true, false},
                               {"middle of the ad", 3, false, false},
                               {"close button", 3, true, true}};
    for (const auto& c : cases) {
        AdSettings s;
        s.closeDelay = 2;
        AdLayer layer(s);
        int closed = 0;
        FullScreenView view;
        // Counts instead of setting a flag, so that a second close report would show up too.
        view.onClosed = [&](bool) { ++closed; };
        ASSERT_TRUE(layer.showFullScreen(view));
        EXPECT_FALSE(layer.showFullScreen(view)) << "one at a time";
        layer.advance(c.watched);
        // Before the close delay is over there is no rectangle at all: none after 0.5 s, one after
        // 3 s with a delay of 2 s.
        const auto closeRect = layer.closeButtonRect(kScreen);
        EXPECT_EQ(closeRect.has_value(), c.watched >= 2) << c.name;
        // 60 pixels in from the top right corner lies on the close button. The first case presses
        // the same spot before the button exists, and nothing may close.
        const cc::Vec2 at = c.onClose ? cc::Vec2{kScreen.x - 60, 60} : cc::Vec2{750, 500};
        cc::Input input;
        input.pointerDown(at);
        // True means that the layer took the press and the game must not act on it. Closing
        // happens already on the press, not on the release.
        EXPECT_TRUE(layer.routePointer(input, kScreen)) << c.name;
        EXPECT_EQ(closed, c.closes ? 1 : 0) << c.name;
        input.endFrame();
        // The pointer is still down in the next frame. Even if the ad has closed by then, the rest
        // of the press must not reach the game underneath.
        EXPECT_TRUE(layer.routePointer(input, kScreen))
            << c.name << ": the press stays the layer's";
        input.pointerUp();
        (void)layer.routePointer(input, kScreen);
        input.endFrame();
        // Once the finger is up, the layer lets go of the pointer only if the ad is gone; an ad
        // still showing keeps taking it.
        EXPECT_EQ(layer.routePointer(input, kScreen), !c.closes) << c.name;
    }
}

TEST(AdLayerTest, AutoCloseEndsFullScreenAdsForHeadlessRuns) {
    AdSettings s;
    s.autoCloseAfter = 1.5;
    s.rewardLength = 5;
    AdLayer layer(s);
    // Starts as true so that the false expected at the end can only come from onClosed.
    bool earned = true;
    FullScreenView view;
    view.kind = FullScreenKind::Rewarded;
    view.onClosed = [&](bool e) { earned = e; };
    layer.showFullScreen(view);
    // 1.4 s is short of the 1.5 s limit and the next 0.2 s passes it. The reward would need 5 s,
    // so the ad ends unearned.
    layer.advance(1.4);
    EXPECT_TRUE(layer.fullScreenShowing());
    layer.advance(0.2);
    EXPECT_FALSE(layer.fullScreenShowing());
    EXPECT_FALSE(earned) << "closed before its length: skipped";
}

TEST(AdLayerTest, BannersStandAtTheirPositions) {
    AdLayer layer;
    // Shows one banner, finds its rectangle by id and removes it again, so that no placement is
    // affected by the one before.
    const auto place = [&](AdSize size, AdPosition position) {
        const auto id = layer.addBanner("test/banner/0001", size, position, true);
        layer.setBannerVisible(id, true);
        ScreenRect r;
        for (const auto& b : layer.visibleBanners(kScreen))
            if (b.id == id) r = b.rect;
        layer.removeBanner(id);
        return r;
    };
    const ScreenRect top = place(AdSize::standard(), AdPosition::Top);
    EXPECT_EQ(top.y, 0);
    EXPECT_NEAR(top.x + top.w / 2, 750, 1);
    // The standard banner keeps its 320 to 50 shape, a ratio of 6.4, at whatever size the screen
    // gives it.
    EXPECT_NEAR(top.w / top.h, 320.0 / 50.0, 0.1);
    const ScreenRect mrec = place(AdSize::mediumRectangle(), AdPosition::BottomLeft);
    EXPECT_EQ(mrec.x, 0);
    // y grows downwards, so a banner at the bottom ends at the screen height.
    EXPECT_EQ(mrec.y + mrec.h, 1000);
    const ScreenRect smart = place(AdSize::smart(), AdPosition::Bottom);
    // The smart size spans the full width, unlike the standard one.
    EXPECT_EQ(smart.w, 1500);
    const ScreenRect br = place(AdSize::standard(), AdPosition::BottomRight);
    EXPECT_EQ(br.x + br.w, 1500);
    const ScreenRect centre = place(AdSize::standard(), AdPosition::Center);
    EXPECT_NEAR(centre.y + centre.h / 2, 500, 1);
}

// A software canvas of the given size with the game's text, for drawing the layer.
struct Canvas {
    // A surface that could not be made leaves the renderer null as well, so the one check in the
    // body covers both failures.
    explicit Canvas(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {
        if (!renderer) throw std::runtime_error(SDL_GetError());
        log.setEcho(false);
        // Made only once the renderer is known to exist, which is why text is optional.
        text.emplace(*renderer, log, cc::DataDirectory(CC_SOURCE_DIR).font());
    }
    [[nodiscard]] std::uint32_t pixel(int x, int y) const {
        // The pitch is in bytes and a pixel takes four of them. With a pitch of 1200, pixel (150,
        // 2) is element 2 * 1200 / 4 + 150 = 750. The coordinates must lie on the surface.
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    void clearBlack() {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
    }
    void draw(const AdLayer& layer, cc::Vec2 screen) {
        drawAdLayer(*renderer, *text, layer, screen);
    }

    // The order matters: members are destroyed from the last to the first, so the text goes before
    // the log and the renderer it was given, and the renderer before its surface.
    cc::SurfacePtr surface;
    cc::RendererPtr renderer;
    cc::Log log;
    std::optional<cc::TextRenderer> text;
};

TEST(AdLayerDrawerTest, DrawsBannersAndTheFullScreenAd) {
    Canvas canvas(300, 200);
    const cc::Vec2 screen{300, 200};
    AdLayer layer;
    const auto id = layer.addBanner("test/banner/0001", AdSize::standard(), AdPosition::Top, true);
    layer.setBannerVisible(id, true);
    canvas.clearBlack();
    // Read back from the canvas instead of written as a constant, so the comparison does not
    // depend on the pixel format's byte order.
    const std::uint32_t black = canvas.pixel(150, 150);
    canvas.draw(layer, screen);
    EXPECT_NE(canvas.pixel(150, 2), black) << "the banner at the top";
    EXPECT_EQ(canvas.pixel(150, 150), black) << "nothing below it";
    layer.showFullScreen({});
    canvas.draw(layer, screen);
    EXPECT_NE(canvas.pixel(150, 150), black) << "the full-screen ad covers the game";
    EXPECT_EQ(canvas.log.errorCount(), 0u) << "the data directory's font draws the labels";
}

// Whatever fractions the banner's rectangle and corner radius come to, its
// rounded corners and its middle meet: no row of the clear colour crosses it.
TEST(AdLayerDrawing, RoundedBannersHaveNoUnpaintedRow) {
    // The uneven sizes, such as 1333 x 777, give rectangles with fractional edges, where rounding
    // could leave a gap.
    for (const cc::Vec2 screen :
         {cc::Vec2{300, 200}, cc::Vec2{1500, 1000}, cc::Vec2{1333, 777}, cc::Vec2{2532, 1170}}) {
        Canvas canvas(static_cast<int>(screen.x), static_cast<int>(screen.y));
        AdLayer layer;
        for (const AdPosition p : {AdPosition::Top, AdPosition::Bottom}) {
            const auto id = layer.addBanner("test/banner/0001", AdSize::standard(), p, true);
            layer.setBannerVisible(id, true);
        }
        canvas.clearBlack();
        // Taken before anything is drawn, so it is the clear colour on every size.
        const std::uint32_t black = canvas.pixel(0, static_cast<int>(screen.y) / 2);
        canvas.draw(layer, screen);
        for (const auto& banner : layer.visibleBanners(screen)) {
            const int x = static_cast<int>(banner.rect.x + banner.rect.w / 2);
            // Edges are rounded to whole rows and the end is exclusive: a banner from 10.4 with
            // height 50.3 ends at 60.7, so rows 10 to 60 are checked.
            const int first = static_cast<int>(std::lround(banner.rect.y));
            const int last = static_cast<int>(std::lround(banner.rect.y + banner.rect.h)) - 1;
            for (int y = first; y <= last; ++y)
                EXPECT_NE(canvas.pixel(x, y), black) << screen.x << "x" << screen.y << " row " << y;
        }
    }
}

// The labels are the game's smoothed TrueType text: the banner holds the
// shades between its ink and its fill, where square blocks would hold only those two.
TEST(AdLayerDrawing, LabelsAreSmoothText) {
    Canvas canvas(1500, 1000);
    AdLayer layer;
    const auto id = layer.addBanner("test/banner/0001", AdSize::standard(), AdPosition::Top, true);
    layer.setBannerVisible(id, true);
    canvas.draw(layer, kScreen);
    const ScreenRect banner = layer.visibleBanners(kScreen).at(0).rect;
    std::set<std::uint32_t> shades;
    // Only the inner part is sampled, half the height and four fifths of the width, which keeps
    // the outer edge and the rounded corners from adding shades of their own.
    const int y0 = static_cast<int>(banner.y + banner.h * 0.25f);
    const int y1 = static_cast<int>(banner.y + banner.h * 0.75f);
    const int x0 = static_cast<int>(banner.x + banner.w * 0.1f);
    const int x1 = static_cast<int>(banner.x + banner.w * 0.9f);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) shades.insert(canvas.pixel(x, y));
    EXPECT_GT(shades.size(), 8u);
    EXPECT_EQ(canvas.log.errorCount(), 0u);
}

}  // namespace
