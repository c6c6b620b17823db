#include <gtest/gtest.h>

#include <string>

#include "platform/audio/Audio.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/render/ui/Image.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace {

using cc::AudioGroup;

// The shipped menu's switches over the sound back end, on to the loading
// screen and the first kitchen scene and back to the menu.
class SoundSwitches : public frameTest::GameEngine, public testing::Test {
protected:
    SoundSwitches() {
        engine.scenes().loadBuildList(std::string(CC_SOURCE_DIR) + "/scenes/build.json");
    }

    void loadScene(int index) {
        engine.scenes().load(index);
        frames(2);
    }
    cc::SilentAudioBackend& backend() { return *engine.audio().silent(); }
    [[nodiscard]] std::string picture(const char* button) {
        return engine.find(button).component<cc::Image>().sprite.name;
    }
};

TEST_F(SoundSwitches, EachSwitchMutesItsGroupAtOnceAndForTheRestOfTheRun) {
    loadScene(0);
    ASSERT_FALSE(backend().muted(AudioGroup::Music));
    EXPECT_EQ(picture("MusicBtn"), "button_music");

    tapOnCanvas("MusicBtn");
    EXPECT_TRUE(backend().muted(AudioGroup::Music));
    EXPECT_FALSE(backend().muted(AudioGroup::Effects));
    EXPECT_EQ(picture("MusicBtn"), "button_music_off");
    EXPECT_EQ(picture("SoundsBtn"), "button_sounds");

    tapOnCanvas("SoundsBtn");
    EXPECT_TRUE(backend().muted(AudioGroup::Effects));
    EXPECT_EQ(picture("SoundsBtn"), "button_sounds_off");
    // Heard no more, though still played, so that what waits for a sound waits the same.
    tapOnCanvas("PrivacyBtn");
    ASSERT_FALSE(backend().plays().empty());
    EXPECT_EQ(backend().plays().back().clip, "click");
    EXPECT_FALSE(backend().plays().back().audible);
    tapOnCanvas("CloseBtns");

    for (int scene : {1, 2, 0}) {
        SCOPED_TRACE(scene);
        loadScene(scene);
        EXPECT_TRUE(backend().muted(AudioGroup::Music));
        EXPECT_TRUE(backend().muted(AudioGroup::Effects));
    }
    // A later visit of the menu shows the switches as they were left, and turns them back on.
    EXPECT_EQ(picture("MusicBtn"), "button_music_off");
    EXPECT_EQ(picture("SoundsBtn"), "button_sounds_off");
    tapOnCanvas("MusicBtn");
    tapOnCanvas("SoundsBtn");
    EXPECT_FALSE(backend().muted(AudioGroup::Music));
    EXPECT_FALSE(backend().muted(AudioGroup::Effects));
    EXPECT_EQ(backend().playCount("music"), 1) << "one music object, never restarted";
    for (const auto& line : engine.log().lines()) EXPECT_FALSE(line.error) << line.text;
}

}  // namespace
