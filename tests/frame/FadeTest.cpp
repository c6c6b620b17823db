/*
 * Checks the full-screen cover that hides a scene change, by stepping frames and reading the
 * overlay commands each one leaves behind. A fade darkens until it is full and then makes its
 * object persistent; a scene load after that point turns it round, and it removes itself once
 * clear. Loaded earlier, the new scene simply takes the cover away. The frame counts rest on the
 * rate 0.65.
 */
#include <gtest/gtest.h>

#include "frame/DemoScript.hpp"
#include "frame/Fader.hpp"
#include "frame/Initiate.hpp"
#include "platform/render/Overlay.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace {

using game::Fader;

constexpr cc::Color kBlack{0, 0, 0, 1};

class Fade : public frameTest::GameEngine, public testing::Test {
protected:
    // Starts in a real scene of the build list, so that the tests can leave it by loading another.
    Fade() {
        useBuildList();
        EXPECT_TRUE(engine.scenes().loadNow("Three"));
    }

    cc::GameObject* faderObject() { return engine.graph().find("Fader"); }
    Fader& fader() { return engine.find("Fader").component<Fader>(); }
    // The cover drawn in the last frame: its opacity, or -1 when nothing was drawn.
    float drawnOpacity() {
        for (const cc::OverlayCommand& c : engine.render().overlay().commands())
            if (c.kind == cc::OverlayCommand::Kind::Texture && c.texture.isSolid()) return c.tint.a;
        return -1;
    }
    // An ASSERT ends only the function it stands in, so a cover that fails to persist is reported
    // here while the calling test runs on.
    void fadeToFull() {
        game::Initiate::Fade(engine, kBlack, 0.65f);
        frames(221);
        ASSERT_TRUE(faderObject()->persistent());
    }
};

TEST_F(Fade, StartsClearAndIsFullAfterAbout221Draws) {
    game::Initiate::Fade(engine, kBlack, 0.65f);
    ASSERT_NE(faderObject(), nullptr);
    EXPECT_TRUE(fader().start);
    EXPECT_FLOAT_EQ(fader().fadeDamp, 0.65f);
    engine.step();
    EXPECT_FLOAT_EQ(drawnOpacity(), 0) << "the first draw shows the opacity before any update";
    const cc::OverlayCommand& cover = engine.render().overlay().commands().front();
    EXPECT_EQ(cover.rect, (cc::Rect{0, 0, 1500, 1000}));
    EXPECT_EQ(cover.texture.color, kBlack);

    float previous = 0;
    // Each draw must be strictly darker than the last, which rules out pauses and jumps back. Draw
    // 220 is still short of full; the next one completes it.
    for (int draw = 2; draw <= 220; ++draw) {
        engine.step();
        ASSERT_GT(drawnOpacity(), previous) << "draw " << draw;
        previous = drawnOpacity();
    }
    EXPECT_LT(fader().alpha, 1);
    EXPECT_FALSE(faderObject()->persistent());
    engine.step();
    EXPECT_GE(fader().alpha, 1);
    EXPECT_TRUE(faderObject()->persistent());
}

// 120 frames are well short of the 221 needed, so the cover is not persistent yet.
TEST_F(Fade, ASceneChangeBeforeFullTakesTheCoverWithIt) {
    game::Initiate::Fade(engine, kBlack, 0.65f);
    frames(120);
    ASSERT_TRUE(engine.scenes().loadNow("Four"));
    EXPECT_EQ(faderObject(), nullptr);
    engine.step();
    EXPECT_EQ(drawnOpacity(), -1);
}

TEST_F(Fade, AFullCoverOutlivesTheLoadAndFadesBackIn) {
    fadeToFull();
    frames(60);
    EXPECT_GE(drawnOpacity(), 1) << "full black while waiting for the load";
    EXPECT_FALSE(fader().isFadeIn);

    ASSERT_TRUE(engine.scenes().loadNow("Four"));
    ASSERT_NE(faderObject(), nullptr);
    EXPECT_TRUE(fader().isFadeIn);
    int draws = 0;
    // The limit turns a cover that stays for good into a failed check instead of an endless loop.
    while (faderObject() && draws < 1000) {
        engine.step();
        ++draws;
    }
    EXPECT_EQ(faderObject(), nullptr) << "gone once its opacity reached 0";
    EXPECT_GT(draws, 200) << "it fades back in gradually";
    engine.step();
    EXPECT_EQ(drawnOpacity(), -1);
}

// Built directly and not through Initiate, so the start flag stays unset.
TEST_F(Fade, AFaderThatIsNotStartedDrawsNothingAndStays) {
    auto& f = engine.graph().create("Fader").add<Fader>();
    f.fadeDamp = 0.65f;
    frames(300);
    EXPECT_EQ(drawnOpacity(), -1);
    EXPECT_FLOAT_EQ(f.alpha, 0);
    EXPECT_FALSE(f.object().persistent());
}

TEST_F(Fade, SeveralFadesRunIndependently) {
    game::Initiate::Fade(engine, kBlack, 0.65f);
    frames(100);
    game::Initiate::Fade(engine, {1, 1, 1, 1}, 0.65f);
    // The first fade has now had 100 + 121 = 221 frames and is full, the second only 121.
    frames(121);
    const auto all = engine.graph().findAll("Fader");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[0]->persistent());
    EXPECT_FALSE(all[1]->persistent());
}

TEST_F(Fade, DemoButtonStartsAWhiteFadeAtHalfRate) {
    engine.graph().create("Demo").add<game::DemoScript>();
    engine.step();
    EXPECT_EQ(faderObject(), nullptr);
    // Screen coordinates, not world ones. The press and the release each get a frame of their own,
    // and the fade is looked for after both.
    engine.input().pointerDown({50, 15});
    engine.step();
    engine.input().pointerUp();
    engine.step();
    ASSERT_NE(faderObject(), nullptr);
    EXPECT_EQ(fader().fadeColor, (cc::Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(fader().fadeDamp, 0.5f);
}

}  // namespace
