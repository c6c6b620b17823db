/*
 * Checks the overlay's list of draw commands and the clicks of its buttons. A small component
 * draws through the overlay while the engine steps, and the tests read back the commands left by
 * the latest step. Pointer input is given before a step and takes effect in it, so the order of
 * input calls and steps decides which frame sees a press or a release. One test drives an overlay
 * directly, without an engine.
 */
#include <gtest/gtest.h>

#include "platform/app/App.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Overlay.hpp"
#include "platform/render/RenderModel.hpp"

namespace {

// Draws a fade and an "Ad" button like the game's overlays do.
class FadeAndButton : public cc::Component {
public:
    static constexpr std::string_view typeName = "FadeAndButton";
    bool drawFade = true;
    float alpha = 0.5f;
    int clicks = 0;
    cc::Rect buttonRect{100, 100, 200, 80};

    void overlayDraw(cc::Overlay& overlay) override {
        if (drawFade) {
            overlay.setColor({1, 1, 1, alpha});
            overlay.drawTexture({0, 0, overlay.screenWidth(), overlay.screenHeight()},
                                cc::OverlayTexture::solid({0, 0, 0, 1}));
            // The tint stays set until it is changed, so it goes back to white here; otherwise the
            // button would be drawn with the fade's alpha.
            overlay.setColor({1, 1, 1, 1});
        }
        if (overlay.button(buttonRect, "Close")) ++clicks;
    }
    static void reflect(cc::Reflect<FadeAndButton>&) {}
};

struct OverlayScene {
    // The engine comes first because members are initialised in order of declaration and the
    // drawer is created in its graph. The component type is registered as the engine is built,
    // before the drawer is added.
    cc::Engine engine{[](cc::TypeRegistry& r) { r.add<FadeAndButton>(); }};
    FadeAndButton& drawer = engine.graph().create("Fader").add<FadeAndButton>();
    const std::vector<cc::OverlayCommand>& commands() {
        return engine.render().overlay().commands();
    }
};

TEST(Overlay, CommandsAreTheFramesOwnAndCarryTheTint) {
    OverlayScene s;
    s.engine.app().setScreenSize({1200, 800});
    s.engine.step();
    ASSERT_EQ(s.commands().size(), 2u);
    const cc::OverlayCommand& fade = s.commands()[0];
    EXPECT_EQ(fade.kind, cc::OverlayCommand::Kind::Texture);
    EXPECT_EQ(fade.rect, (cc::Rect{0, 0, 1200, 800}));
    EXPECT_TRUE(fade.texture.isSolid());
    EXPECT_EQ(fade.texture.color, (cc::Color{0, 0, 0, 1}));
    EXPECT_EQ(fade.tint, (cc::Color{1, 1, 1, 0.5f}));
    const cc::OverlayCommand& button = s.commands()[1];
    EXPECT_EQ(button.kind, cc::OverlayCommand::Kind::Button);
    EXPECT_EQ(button.label, "Close");
    EXPECT_EQ(button.tint, (cc::Color{1, 1, 1, 1}));

    s.drawer.drawFade = false;
    s.engine.step();
    ASSERT_EQ(s.commands().size(), 1u) << "last frame's fade must not be drawn again";
    // A disabled component draws nothing, so the frame's list ends up empty rather than keeping
    // the button.
    s.drawer.setEnabled(false);
    s.engine.step();
    EXPECT_TRUE(s.commands().empty());
}

TEST(Overlay, TintDoesNotLeakIntoTheNextFrame) {
    cc::Overlay overlay;
    overlay.beginFrame({100, 100}, {});
    overlay.setColor({1, 0, 0, 1});
    // Nothing else touches the colour between the two frames, so it is beginFrame that has to set
    // the tint back to white.
    overlay.beginFrame({100, 100}, {});
    EXPECT_EQ(overlay.color(), (cc::Color{1, 1, 1, 1}));
    overlay.drawTexture({0, 0, 1, 1}, cc::OverlayTexture::named("promo"));
    EXPECT_EQ(overlay.commands().back().tint, (cc::Color{1, 1, 1, 1}));
    EXPECT_EQ(overlay.commands().back().texture.name, "promo");
}

TEST(Overlay, ButtonClicksOnceWhenPressedAndReleasedInside) {
    struct Gesture {
        const char* name;
        cc::Vec2 down, up;
        int clicks;
    };
    // The button covers x 100 to 300 and y 100 to 180. The edges case presses on one corner and
    // releases on the opposite one, so the far edges count as inside too.
    const Gesture gestures[] = {{"inside", {150, 120}, {160, 130}, 1},
                                {"releasedOutside", {150, 120}, {500, 500}, 0},
                                {"pressedOutside", {500, 500}, {150, 120}, 0},
                                {"edges", {100, 100}, {300, 180}, 1}};
    for (const Gesture& g : gestures) {
        OverlayScene s;
        auto& input = s.engine.input();
        input.pointerDown(g.down);
        s.engine.step();
        // The button is the last thing drawn, so back() is its command.
        EXPECT_EQ(s.commands().back().pressed, s.drawer.buttonRect.contains(g.down)) << g.name;
        input.pointerMove(g.up);
        s.engine.step();
        EXPECT_EQ(s.drawer.clicks, 0) << g.name << ": no click while held";
        input.pointerUp();
        s.engine.step();
        EXPECT_EQ(s.drawer.clicks, g.clicks) << g.name;
        s.engine.step();
        EXPECT_EQ(s.drawer.clicks, g.clicks) << g.name << ": a click counts once";
    }
}

TEST(Overlay, TapWithinOneFrameClicks) {
    OverlayScene s;
    // Both events arrive before the step, so no frame sees the pointer held, yet the tap must
    // still count.
    s.engine.input().pointerDown({150, 120});
    s.engine.input().pointerUp();
    s.engine.step();
    EXPECT_EQ(s.drawer.clicks, 1);
}

}  // namespace
