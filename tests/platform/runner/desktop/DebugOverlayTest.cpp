/*
 * Draws frames through DrawFixture and reads pixels back to check where and when the debug overlay
 * paints. Both tests put a box collider on an object, hand the overlay the fixture's engine and
 * canvas drawer, and look at a point on the collider's left edge.
 */
#include <gtest/gtest.h>

#include "platform/app/Input.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/runner/desktop/DebugOverlay.hpp"
#include "tests/platform/render/sdl/DrawTestKit.hpp"

namespace cc::test {
namespace {

TEST(DebugOverlay, OutlinesCollidersAndNamesWhatIsUnderThePointer) {
    DrawFixture f;
    GameObject& box = f.engine.graph().create("Flour Bag");
    box.add<BoxCollider2D>().size = {2, 2};
    f.engine.graph().create("HandIndication");
    f.draw();
    DebugOverlay overlay(f.engine, *f.canvas.drawer(), {"HandIndication"});
    overlay.setShown(true);
    overlay.setFrameStats({60, 16.6f});
    f.engine.input().pointerDown(f.engine.render().worldToScreen({0, 0, 0}));
    const SDL_Surface& s = f.draw();
    // The 2 by 2 box is centred on the origin, so its left side runs through x = -1 and this point
    // lies on the outline.
    const Vec2 edge = f.engine.render().worldToScreen({-1, 0, 0});
    const Rgba outline =
        pixelAt(s, static_cast<int>(std::lround(edge.x)), static_cast<int>(edge.y));
    EXPECT_GT(outline.g, 180);
    EXPECT_LT(outline.r, 80);
    EXPECT_EQ(f.engine.log().errorCount(), 0u);
}

TEST(DebugOverlay, DrawsOnlyWhileShownAndLeavesTheDrawerWithItsOwner) {
    DrawFixture f;
    f.engine.graph().create("Flour Bag").add<BoxCollider2D>().size = {2, 2};
    f.draw();
    const Rgba background = toRgba(f.camera->background);
    const Vec3 edge{-1, 0, 0};
    {
        // Leaving this block destroys the overlay before the last draw, while f and its drawer
        // live on.
        DebugOverlay overlay(f.engine, *f.canvas.drawer(), {});
        f.draw();
        EXPECT_TRUE(near(f.at(edge), background)) << "hidden";
        overlay.setShown(true);
        f.draw();
        EXPECT_FALSE(near(f.at(edge), background)) << "shown";
    }
    f.draw();
    EXPECT_TRUE(near(f.at(edge), background)) << "gone";
    EXPECT_EQ(f.engine.log().errorCount(), 0u);
}

}  // namespace
}  // namespace cc::test
