/*
 * Loads the shipped scenes, taps their buttons and reads from the silent audio back end which clip
 * each button played. Sounds are counted by clip and by source object, so a click from the wrong
 * button does not pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/Audio.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/core/SceneManager.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace {

// The shipped scenes, touched as a child touches them: every press is heard.
class TouchSounds : public frameTest::GameEngine, public testing::Test {
protected:
    TouchSounds() {
        engine.scenes().loadBuildList(std::string(CC_SOURCE_DIR) + "/scenes/build.json");
    }

    // The load is only requested here; the two frames let it happen before anything is tapped.
    void loadScene(int index) {
        engine.scenes().load(index);
        frames(2);
    }
    [[nodiscard]] int heard(const std::string& clip, const std::string& source) {
        return engine.audio().silent()->playCount(clip, source);
    }
};

TEST_F(TouchSounds, TheLoadingScreensTapPlaysItsOwnSound) {
    loadScene(1);
    // Waits until the bar is full, as the loading screen accepts no tap earlier.
    seconds(4.2);
    tapOnCanvas("TapToContinue");
    EXPECT_EQ(heard("tap-to-continue", "TapToContinue"), 1);
    EXPECT_EQ(engine.audio().silent()->playCount("click"), 0);
}

// The menu's buttons and the exit dialog's answers, which the menu hit-tests
// itself, all click.
TEST_F(TouchSounds, EveryButtonOfTheMenuClicks) {
    loadScene(0);
    tapOnCanvas("PrivacyBtn");
    tapOnCanvas("CloseBtns");
    // One frame down and one frame up make a single press of the back key, which brings up the
    // exit dialog that NoBtn answers.
    engine.input().backKey(true);
    engine.step();
    engine.input().backKey(false);
    engine.step();
    tap(engine.find("NoBtn").position());
    tapOnCanvas("PlayBtn");
    for (const char* button : {"PrivacyBtn", "CloseBtns", "NoBtn", "PlayBtn"})
        EXPECT_EQ(heard("click", button), 1) << button;
    for (const auto& line : engine.log().lines()) EXPECT_FALSE(line.error) << line.text;
}

}  // namespace
