// Elements anchored to an edge of the screen keep their distance to that edge
// of the safe area whatever the screen's shape; centred ones stay on the
// design area, stretched ones reach both edges, and the pointer finds each
// where it is drawn.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/ui/UiLayout.hpp"
#include "tests/platform/render/UiTestSupport.hpp"

namespace {

using cc::HorizontalAnchor;
using cc::VerticalAnchor;
using cc::test::UiScene;

// One screen to run the whole suite on. The name becomes the suffix of the test's name, so gtest
// needs it unique and made of letters, digits or underscores only.
struct ShapeCase {
    const char* name;
    cc::Vec2 screen;
    float band;  // the top inset kept for a banner
};

class UiAnchors : public ::testing::TestWithParam<ShapeCase> {
protected:
    // The insets have to be in place before safeArea is asked, or safe would leave out the band.
    // The lambda takes band by value because the app keeps calling it after this constructor's
    // local is gone.
    UiAnchors() {
        const float band = GetParam().band;
        ui.engine.app().setInsets([band](cc::Vec2) { return cc::App::Insets{band, 0}; });
        ui.engine.app().setScreenSize(GetParam().screen);
        safe = ui.engine.app().safeArea(GetParam().screen);
        design = cc::uiViewport(ui.engine.core());
        // The canvas is 1000 units high, so the 1500 x 1000 screen without a band gives a scale of
        // 1. All expected distances below are canvas units times this.
        scale = design.height / 1000;  // pixels a canvas unit
    }
    // Makes a 100 x 100 unit image on the canvas. The position is given as on the design area,
    // origin at its centre and y up, and the anchors then decide which edge that position is
    // measured from. The scene's graph owns the image.
    cc::Image& anchored(const std::string& name, cc::Vec2 at, HorizontalAnchor x,
                        VerticalAnchor y) {
        cc::Image& image = ui.image(name, at, {100, 100});
        image.anchorX = x;
        image.anchorY = y;
        return image;
    }

    UiScene ui;
    // Both are in screen pixels with y growing downwards, the opposite of canvas units.
    cc::Rect safe, design;
    float scale = 1;
};

TEST_P(UiAnchors, CornersKeepTheirDistanceToTheSafeAreaAndTheCentreStays) {
    const ShapeCase& c = GetParam();
    // 100 units square, 25 units in from the design area's corners and edges.
    const cc::Rect topLeft = cc::screenRect(
        anchored("TopLeft", {-675, 425}, HorizontalAnchor::Left, VerticalAnchor::Top));
    const cc::Rect bottomRight = cc::screenRect(
        anchored("BottomRight", {675, -425}, HorizontalAnchor::Right, VerticalAnchor::Bottom));
    const cc::Rect right = cc::screenRect(
        anchored("Right", {675, 0}, HorizontalAnchor::Right, VerticalAnchor::Center));
    const cc::Rect centre = cc::screenRect(
        anchored("Centre", {100, -50}, HorizontalAnchor::Center, VerticalAnchor::Center));
    // From the numbers above: a centre at 675 plus half the width, 50, ends at 725, which is 25
    // short of the design area's half width of 750. Vertically 425 + 50 = 475 is 25 short of 500.
    const float margin = 25 * scale;
    EXPECT_NEAR(topLeft.x - safe.x, margin, 1e-2) << c.name;
    EXPECT_NEAR(topLeft.y - safe.y, margin, 1e-2) << c.name;
    EXPECT_NEAR(safe.x + safe.width - (bottomRight.x + bottomRight.width), margin, 1e-2) << c.name;
    EXPECT_NEAR(safe.y + safe.height - (bottomRight.y + bottomRight.height), margin, 1e-2)
        << c.name;
    EXPECT_NEAR(safe.x + safe.width - (right.x + right.width), margin, 1e-2) << c.name;
    // The centred axis is measured from the design area's centre, even though the other axis of
    // the same image follows the safe area.
    EXPECT_NEAR(right.center().y, design.center().y, 1e-2) << c.name;
    EXPECT_NEAR(topLeft.width, 100 * scale, 1e-3) << "anchors move, they do not scale";
    EXPECT_NEAR(centre.center().x, design.center().x + 100 * scale, 1e-2) << c.name;
    // The image sits at y -50 on the canvas, below the centre, which is +50 units in screen
    // pixels.
    EXPECT_NEAR(centre.center().y, design.center().y + 50 * scale, 1e-2) << c.name;
}

TEST_P(UiAnchors, AStretchedShadeCoversTheSafeAreaAndItsPartsFollowTheirParent) {
    const ShapeCase& c = GetParam();
    // The size equals the whole design area, so stretching has no margin to keep and the result
    // must match the safe area exactly.
    cc::Image& shade = ui.image("Shade", {0, 0}, {1500, 1000});
    shade.anchorX = HorizontalAnchor::Stretch;
    shade.anchorY = VerticalAnchor::Stretch;
    // The panel is a child of the shade and sets no anchors. Its width must stay 200 units:
    // stretching changes the shade's rectangle, not the scale its children inherit.
    cc::Image& inShade = ui.image("Panel", {0, 0}, {200, 100}, &shade.object());
    const cc::Rect s = cc::screenRect(shade);
    EXPECT_NEAR(s.x, safe.x, 1e-2) << c.name;
    EXPECT_NEAR(s.y, safe.y, 1e-2) << c.name;
    EXPECT_NEAR(s.width, safe.width, 1e-2) << c.name;
    EXPECT_NEAR(s.height, safe.height, 1e-2) << c.name;
    EXPECT_NEAR(cc::screenRect(inShade).width, 200 * scale, 1e-3) << "a stretched parent's part";

    cc::Image& bar = anchored("Bar", {630, 70}, HorizontalAnchor::Right, VerticalAnchor::Center);
    // The tick sets no anchor either, so it reaches the right place only if the bar's anchored
    // move is passed on to its children. It lies 50 units above the bar, hence the minus in screen
    // pixels.
    cc::Image& tick = ui.image("Tick", {0, 50}, {40, 40}, &bar.object());
    EXPECT_NEAR(cc::screenRect(tick).center().x, cc::screenRect(bar).center().x, 1e-2) << c.name;
    EXPECT_NEAR(cc::screenRect(tick).center().y, cc::screenRect(bar).center().y - 50 * scale, 1e-2);
}

TEST_P(UiAnchors, ThePointerFindsAnAnchoredButtonWhereItIsDrawn) {
    const ShapeCase& c = GetParam();
    cc::Image& next =
        anchored("Next", {630, -330}, HorizontalAnchor::Right, VerticalAnchor::Bottom);
    next.object().add<cc::Button>();
    const cc::Rect drawn = cc::screenRect(next);
    // Compares addresses: the hit must be this very image, not another one at the same place.
    EXPECT_EQ(ui.engine.render().ui().hitTest(drawn.center()), &next) << c.name;
    const cc::Vec2 target = ui.engine.render().screenPointOf(next.object());
    EXPECT_NEAR(target.x, drawn.center().x, 1e-3) << "a script's @Next";
    EXPECT_NEAR(target.y, drawn.center().y, 1e-3);
    // Where the design area alone would have put it, nothing is there on a wider screen.
    const cc::Vec2 unanchored{design.center().x + 630 * scale, design.center().y + 330 * scale};
    // drawn.x is the left edge, so an unmoved button gives -50 units here and the check is
    // skipped, as the point is then its own centre. It runs only once the button has moved more
    // than 100 units and lies well clear of the point.
    if (drawn.x - unanchored.x > 50 * scale)
        EXPECT_EQ(ui.engine.render().ui().hitTest(unanchored), nullptr) << c.name;
}

// The same screens come with and without a band, so a failure in only one of the pair points to
// the insets. The 4:3 screen is the one narrower in shape than the 3:2 design area.
INSTANTIATE_TEST_SUITE_P(Shapes, UiAnchors,
                         ::testing::Values(ShapeCase{"fourByThree", {1024, 768}, 0},
                                           ShapeCase{"threeByTwo", {1500, 1000}, 0},
                                           ShapeCase{"threeByTwoBand", {1500, 1000}, 100},
                                           ShapeCase{"sixteenByNine", {1920, 1080}, 0},
                                           ShapeCase{"phoneSideways", {844, 390}, 0},
                                           ShapeCase{"phoneSidewaysBand", {844, 390}, 50},
                                           ShapeCase{"twentyOneByNine", {2520, 1080}, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
