/*
 * Checks how a camera maps between screen pixels and world points, and how sorting orders are
 * handed to sibling sprites. One parameterised test asks the camera for its viewport on screens of
 * several shapes, then sends world points to the screen and back. The camera stands off the
 * origin, so an offset left out of either direction would show. A separate test covers sorting
 * orders and needs no camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {

struct ScreenCase {
    const char* name;
    cc::Vec2 screen;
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

    // The view is 15 by 10 units around (2, -1), so the second and third points are its top left
    // and bottom right corners; the others lie inside.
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

    const cc::Vec3 out = camera.screenToWorld(c.outside, c.screen);
    // A point is outside when it is further from the camera than half the view on either axis. On
    // the exact screen 1500 pixels span 15 units, so x = 1510 maps to 2 + 760 / 100 = 9.6, which
    // is 7.6 from the centre and past the half width of 7.5.
    const bool outsideView =
        std::fabs(out.x - 2) > camera.halfWidth() || std::fabs(out.y + 1) > camera.halfHeight;
    EXPECT_TRUE(outsideView) << c.name << " maps to " << out.x << ", " << out.y;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraScreens,
    ::testing::Values(ScreenCase{"exact", {1500, 1000}, {0, 0, 1500, 1000}, {1510, 500}},
                      ScreenCase{"wide", {3000, 1000}, {750, 0, 1500, 1000}, {100, 500}},
                      ScreenCase{"wideRightBar", {3000, 1000}, {750, 0, 1500, 1000}, {2900, 10}},
                      ScreenCase{"tall", {1500, 2000}, {0, 500, 1500, 1000}, {750, 100}},
                      ScreenCase{"tallBottomBar", {1500, 2000}, {0, 500, 1500, 1000}, {10, 1990}}),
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
    rd.sortingOrder = 42;

    // Orders count down from 10 by place among the children: A gets 10, Label uses up 9 and C gets
    // 8.
    cc::giveChildrenSortingOrder(parent, 10);
    EXPECT_EQ(ra.sortingOrder, 10);
    EXPECT_EQ(rc.sortingOrder, 8);
    EXPECT_EQ(rd.sortingOrder, 42) << "only direct children are ordered";
}

}  // namespace
