/*
 * Checks how the camera maps between world and screen, and how sorting orders are handed to an
 * object's children. Two parameterised suites put a camera at (2, -1) and run it over many screen
 * sizes: the first compares the viewport with exact pixels, the second adds a top inset through
 * the app and checks the rules that hold for any shape. Both rely on the default design area of 15
 * by 10 world units, so the view spans x from -5.5 to 9.5 and y from -6 to 4.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/App.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {

struct ScreenCase {
    // Becomes part of the test's name, so it must be unique in its suite and hold just letters,
    // digits or underscores.
    const char* name;
    cc::Vec2 screen;
    // The expected design area in screen pixels, measured from the top left corner.
    cc::Rect viewport;
    cc::Vec2 outside;  // a screen point in a bar (or beyond the screen)
};

class CameraScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CameraScreens, ViewportIsLetterboxedAndRoundTripsExactly) {
    const ScreenCase& c = GetParam();
    cc::Engine engine;
    auto& camObject = engine.graph().create("Main Camera");
    camObject.setPosition({2, -1, -10});
    auto& camera = camObject.add<cc::Camera>();

    const cc::Rect v = camera.viewport(c.screen);
    EXPECT_FLOAT_EQ(v.x, c.viewport.x);
    EXPECT_FLOAT_EQ(v.y, c.viewport.y);
    EXPECT_FLOAT_EQ(v.width, c.viewport.width);
    EXPECT_FLOAT_EQ(v.height, c.viewport.height);

    // The view's centre, its top left and bottom right corners, and two points inside it, one
    // close to the lower edge. On the 3000 by 1000 screen, at 100 pixels a unit, the centre lands
    // on (1500, 500).
    const cc::Vec3 worlds[] = {
        {2, -1}, {2 - 7.5f, -1 + 5}, {2 + 7.5f, -1 - 5}, {0.3f, 1.7f}, {-4, -5.9f}};
    for (const cc::Vec3 w : worlds) {
        const cc::Vec2 s = camera.worldToScreen(w, c.screen);
        const cc::Vec3 back = camera.screenToWorld(s, c.screen);
        EXPECT_NEAR(back.x, w.x, 1e-4) << c.name;
        EXPECT_NEAR(back.y, w.y, 1e-4) << c.name;
    }
    // The viewport's corners are the view's corners (screen y runs down).
    const cc::Vec3 topLeft = camera.screenToWorld({v.x, v.y}, c.screen);
    EXPECT_NEAR(topLeft.x, 2 - 7.5f, 1e-4);
    EXPECT_NEAR(topLeft.y, -1 + 5, 1e-4);

    // Points in a bar are not clamped to the view. On the 3000 by 1000 screen, x = 100 lies 650
    // pixels left of the viewport, which is 6.5 units, so it maps to -12, 14 units from the
    // camera.
    const cc::Vec3 out = camera.screenToWorld(c.outside, c.screen);
    // Lying beyond the view on one axis is enough, as a bar runs along either the sides or the top
    // and bottom. Adding 1 to y subtracts the camera's height of -1.
    const bool outsideView =
        std::fabs(out.x - 2) > camera.halfWidth() || std::fabs(out.y + 1) > camera.halfHeight;
    EXPECT_TRUE(outsideView) << c.name << " maps to " << out.x << ", " << out.y;
}

// All five screens come to 100 pixels a unit. At 3000 by 1000 the height decides and 750 pixels
// remain on each side; at 1500 by 2000 the width decides and 500 remain above and below. The exact
// fit has no bars, so its outside point lies beyond the screen.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraScreens,
    ::testing::Values(ScreenCase{"exact", {1500, 1000}, {0, 0, 1500, 1000}, {1510, 500}},
                      ScreenCase{"wide", {3000, 1000}, {750, 0, 1500, 1000}, {100, 500}},
                      ScreenCase{"wideRightBar", {3000, 1000}, {750, 0, 1500, 1000}, {2900, 10}},
                      ScreenCase{"tall", {1500, 2000}, {0, 500, 1500, 1000}, {750, 100}},
                      ScreenCase{"tallBottomBar", {1500, 2000}, {0, 500, 1500, 1000}, {10, 1990}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every shape a player's screen may have, with and without a banner band at
// the top: the design area is whole, centred in the safe area at the largest
// scale, and every point of the screen maps exactly to the world drawn there.
struct ShapeCase {
    const char* name;
    cc::Vec2 screen;
    float band;  // the top inset
};

class CameraShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(CameraShapes, DesignAreaFitsTheSafeAreaAndTheWholeScreenMapsExactly) {
    const ShapeCase& c = GetParam();
    cc::Engine engine;
    const float band = c.band;
    // The band is captured by value because the engine keeps the function and outlives this local
    // variable.
    engine.app().setInsets([band](cc::Vec2) { return cc::App::Insets{band, 0}; });
    auto& camObject = engine.graph().create("Main Camera");
    camObject.setPosition({2, -1, -10});
    auto& camera = camObject.add<cc::Camera>();
    // Asked for after the insets are set, so that it takes the band into account.
    const cc::Rect safe = engine.app().safeArea(c.screen);

    const cc::Rect v = camera.viewport(c.screen);
    EXPECT_NEAR(v.width / v.height, 1.5f, 1e-4) << c.name;
    EXPECT_GE(v.x, safe.x - 1e-3);
    EXPECT_GE(v.y, safe.y - 1e-3);
    EXPECT_LE(v.x + v.width, safe.x + safe.width + 1e-3);
    EXPECT_LE(v.y + v.height, safe.y + safe.height + 1e-3);
    // A fitted area of fixed shape is the largest possible once it touches the safe area in width
    // or in height. At 1920 by 1080 without a band it is 1620 by 1080, limited by the height.
    EXPECT_TRUE(std::fabs(v.width - safe.width) < 1e-3 || std::fabs(v.height - safe.height) < 1e-3)
        << c.name << ": not the largest that fits";
    EXPECT_NEAR(v.center().x, safe.center().x, 1e-3);
    EXPECT_NEAR(v.center().y, safe.center().y, 1e-3);

    // The screen's corners and the midpoints of its edges, the band's included.
    const cc::Vec2 w = c.screen;
    // The last two are the middle of the band's lower edge, which is the top edge's midpoint when
    // there is no band, and a point off the centre lines.
    const cc::Vec2 points[] = {{0, 0},          {w.x, 0},          {0, w.y},       {w.x, w.y},
                               {w.x / 2, 0},    {0, w.y / 2},      {w.x, w.y / 2}, {w.x / 2, w.y},
                               {w.x / 2, band}, {w.x / 3, w.y / 5}};
    // In world units with y upwards, so the rectangle's y is its lowest edge.
    const cc::Rect seen = camera.visibleWorld(c.screen);
    for (const cc::Vec2 p : points) {
        const cc::Vec3 world = camera.screenToWorld(p, c.screen);
        const cc::Vec2 back = camera.worldToScreen(world, c.screen);
        EXPECT_NEAR(back.x, p.x, 1e-2) << c.name;
        EXPECT_NEAR(back.y, p.y, 1e-2) << c.name;
        EXPECT_GE(world.x, seen.x - 1e-3) << c.name;
        EXPECT_LE(world.x, seen.x + seen.width + 1e-3) << c.name;
        EXPECT_GE(world.y, seen.y - 1e-3) << c.name;
        EXPECT_LE(world.y, seen.y + seen.height + 1e-3) << c.name;
    }
    // The visible world holds the design area and grows with the screen's
    // shape at the design area's scale.
    const float ppu = camera.pixelsPerUnit(c.screen);
    // At 1920 by 1080 the scale is 108 pixels a unit, so the visible world is about 17.78 units
    // wide and 10 high.
    EXPECT_NEAR(seen.width, w.x / ppu, 1e-3) << c.name;
    EXPECT_NEAR(seen.height, w.y / ppu, 1e-3) << c.name;
    EXPECT_LE(seen.x, 2 - 7.5f + 1e-3);
    EXPECT_GE(seen.x + seen.width, 2 + 7.5f - 1e-3);
    EXPECT_LE(seen.y, -1 - 5 + 1e-3);
    EXPECT_GE(seen.y + seen.height, -1 + 5 - 1e-3);
}

// Each shape comes with and without a band. The 4:3 and upright screens are limited by their width
// and the wide ones by their height, while 3:2 fits exactly until the band takes some of its
// height.
INSTANTIATE_TEST_SUITE_P(Shapes, CameraShapes,
                         ::testing::Values(ShapeCase{"fourByThree", {1024, 768}, 0},
                                           ShapeCase{"fourByThreeBand", {1024, 768}, 50},
                                           ShapeCase{"threeByTwo", {1500, 1000}, 0},
                                           ShapeCase{"threeByTwoBand", {1500, 1000}, 100},
                                           ShapeCase{"sixteenByNine", {1920, 1080}, 0},
                                           ShapeCase{"sixteenByNineBand", {1920, 1080}, 90},
                                           ShapeCase{"phoneSideways", {844, 390}, 0},
                                           ShapeCase{"phoneSidewaysBand", {844, 390}, 50},
                                           ShapeCase{"twentyOneByNine", {2520, 1080}, 0},
                                           ShapeCase{"twentyOneByNineBand", {2520, 1080}, 90},
                                           ShapeCase{"upright", {390, 844}, 0},
                                           ShapeCase{"uprightBand", {390, 844}, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SortingOrder, ChildrenWithoutRendererStillUseUpTheirPlace) {
    cc::Engine engine;
    auto& parent = engine.graph().create("Shelf");
    auto& a = engine.graph().create("A", &parent);
    engine.graph().create("Label", &parent);  // no renderer
    auto& c = engine.graph().create("C", &parent);
    auto& grandChild = engine.graph().create("Deep", &a);
    auto& ra = a.add<cc::SpriteRenderer>();
    auto& rc = c.add<cc::SpriteRenderer>();
    auto& rd = grandChild.add<cc::SpriteRenderer>();
    // A value the call would not hand out here, so any change to the grandchild would show.
    rd.sortingOrder = 42;

    // Orders count down from 10 by place among the children: A gets 10, Label uses up 9 without a
    // renderer to store it, and C gets 8.
    cc::giveChildrenSortingOrder(parent, 10);
    EXPECT_EQ(ra.sortingOrder, 10);
    EXPECT_EQ(rc.sortingOrder, 8);
    EXPECT_EQ(rd.sortingOrder, 42) << "only direct children are ordered";
}

}  // namespace
