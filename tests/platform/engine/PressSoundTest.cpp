/*
 * Sends taps at canvas points through the whole engine and counts the clips that the silent audio
 * backend recorded. The fixture owns one UI scene, so buttons and play counts pile up during a
 * test, and the table test therefore compares the counts before and after each tap.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/Audio.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "tests/platform/render/UiTestSupport.hpp"

namespace {

using cc::test::UiScene;

class PressSound : public ::testing::Test {
protected:
    PressSound() { ui.engine.log().setEcho(false); }

    // Press and release fall in separate frames, so the button sees a press and later a release,
    // not a tap within one frame.
    void tap(cc::Vec2 canvasPoint) {
        ui.engine.input().pointerDown(UiScene::screenOf(canvasPoint));
        ui.engine.step();
        ui.engine.input().pointerUp();
        ui.engine.step();
    }
    [[nodiscard]] int clicks(const std::string& clip = "click") {
        return ui.engine.audio().silent()->playCount(clip);
    }

    UiScene ui;
};

// A press that lands on a button is heard at once, on the press, whatever
// the click then does; a press the button does not take is silent.
TEST_F(PressSound, EveryPressOnAButtonThatTakesIt) {
    struct Case {
        const char* name;
        void (*setUp)(cc::Button&);
        const char* clip;
        int heard;
    };
    const Case cases[] = {
        {"a button", [](cc::Button&) {}, "click", 1},
        {"its own sound", [](cc::Button& b) { b.pressSound = "tap-to-continue"; },
         "tap-to-continue", 1},
        {"no sound asked for", [](cc::Button& b) { b.pressSound.clear(); }, "click", 0},
        {"not interactable", [](cc::Button& b) { b.interactable = false; }, "click", 0},
        {"disabled", [](cc::Button& b) { b.setEnabled(false); }, "click", 0},
        {"one that fails", [](cc::Button& b) { b.addAction("Canvas", "Receiver", "boom"); },
         "click", 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier buttons stay in the scene, so each case gets its own spot 220 units further
        // right: -600, -380, -160 and so on up to 500.
        const cc::Vec2 at{-600.0f + 220 * static_cast<float>(n++), 0};
        const int before = clicks(c.clip);
        cc::Button& b = ui.button(c.name, at);
        c.setUp(b);
        tap(at);
        EXPECT_EQ(clicks(c.clip) - before, c.heard);
    }
}

TEST_F(PressSound, APressBesideAButtonOrOnAPictureIsSilent) {
    ui.button("Play", {0, 0});
    ui.image("Picture", {400, 0}, {200, 100});
    tap({0, 300});
    tap({400, 0});
    EXPECT_EQ(clicks(), 0);
    // The button does sound when hit, so the zero above is not due to a scene that cannot play.
    tap({0, 0});
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(ui.engine.audio().silent()->plays().back().source, "Play");
}

}  // namespace
