#include <gtest/gtest.h>

#include <string>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Time.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace {

// The shipped stages' voice, heard through the silent back end: each says
// its first step once, and the idle hand says what it shows.
class SpokenPrompts : public frameTest::GameEngine, public testing::Test {
protected:
    void load(const std::string& scene) {
        ASSERT_TRUE(
            engine.scenes().loadFileNow(std::string(CC_SOURCE_DIR) + "/scenes/" + scene + ".json"));
        m_start = engine.timeline().now();
    }
    void until(double s) {
        while (cc::toSeconds(engine.timeline().now() - m_start) < s - 1e-9) frames(1);
    }
    cc::SilentAudioBackend& backend() { return *engine.audio().silent(); }
    [[nodiscard]] int said(const std::string& clip) { return backend().playCount(clip); }
    // When the clip was first started, in seconds since the scene was loaded (-1: never).
    [[nodiscard]] double firstSaidAt(const std::string& clip) {
        for (const auto& p : backend().plays())
            if (p.clip == clip) return cc::toSeconds(p.at - m_start);
        return -1;
    }
    void expectNoErrors() {
        for (const auto& line : engine.log().lines()) EXPECT_FALSE(line.error) << line.text;
    }

private:
    cc::Ticks m_start = 0;
};

// Soon after the start, once, and never again when the idle hand comes: it
// says its own line then.
TEST_F(SpokenPrompts, EachStageSaysItsFirstStepOnceSoonAfterItsStart) {
    struct Case {
        const char* scene;
        const char* firstStep;
    };
    const Case cases[] = {
        {"kitchen1", "prompt-open-cupboard"}, {"kitchen2", "prompt-open-fridge"},
        {"kitchen3", "prompt-bring-bowl"},    {"cutting", "prompt-open-fridge"},
        {"house", "prompt-open-cupboard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        load(c.scene);
        backend().clearRecords();
        until(1.0);
        EXPECT_EQ(said(c.firstStep), 0) << "said before the stage has settled";
        until(2.0);
        EXPECT_EQ(backend().playCount(c.firstStep, "First Prompt"), 1);
        until(25);
        EXPECT_EQ(said(c.firstStep), 1) << "said again";
        EXPECT_EQ(said("prompt-tap-here") + said("prompt-put-in-place"), 1)
            << "the idle hand says what it shows, once";
        expectNoErrors();
    }
}

// The decoration stage opens with a question for a grown-up: its first step
// is said once the question is answered and there is something to do.
TEST_F(SpokenPrompts, TheDecorationSaysItsFirstStepWhenTheRatePopUpHasGone) {
    load("decor");
    until(15);
    EXPECT_EQ(said("prompt-take-icing"), 0);
    tap(engine.find("NoBtn").position());
    until(18);
    EXPECT_EQ(said("prompt-take-icing"), 1);
    expectNoErrors();
}

// The hand on a door to tap says "tap"; on a thing it leads to its place,
// "put it in its place".
TEST_F(SpokenPrompts, TheIdleHandSaysATapOrAPlaceAsItShowsOne) {
    load("kitchen1");
    until(4.9);
    EXPECT_EQ(said("prompt-tap-here"), 0);
    until(5.1);
    EXPECT_EQ(backend().playCount("prompt-tap-here", "Tap Prompt"), 1) << "the cupboard";
    EXPECT_EQ(said("prompt-put-in-place"), 0);
    tap(engine.find("Cupboard2").position());
    until(5.1 + 10.2);
    EXPECT_EQ(backend().playCount("prompt-put-in-place", "Place Prompt"), 1) << "what is in it";
    EXPECT_EQ(said("prompt-tap-here"), 1);
    expectNoErrors();
}

// A line waits for a cheer to end rather than garble it, and one being said
// stops at a let-go, which may earn a cheer.
TEST_F(SpokenPrompts, APromptNeverPlaysOverACheer) {
    load("kitchen1");
    until(4.6);
    engine.find("Cheer3").component<cc::AudioSource>().play();  // 1 s in the silent back end
    until(7);
    EXPECT_EQ(said("prompt-tap-here"), 1);
    EXPECT_GE(firstSaidAt("prompt-tap-here"), 5.6 - 1e-6) << "over the cheer";
    EXPECT_LE(firstSaidAt("prompt-tap-here"), 5.7) << "not at once after it";

    load("kitchen1");
    until(1.4);
    ASSERT_EQ(said("prompt-open-cupboard"), 2) << "once in each of the two visits";
    tap({0, -4.5f, 0});  // the bare table
    ASSERT_FALSE(backend().stops().empty());
    EXPECT_EQ(backend().stops().back().clip, "prompt-open-cupboard");
}

// The voice is an effect: with the sounds switched off it is played, as a
// muted effect is, and not heard; the hand shows the same.
TEST_F(SpokenPrompts, TheSoundsSwitchSilencesThem) {
    engine.audio().setSoundsOn(false);
    load("kitchen1");
    until(5.1);
    int prompts = 0;
    for (const auto& p : backend().plays())
        if (p.clip.rfind("prompt-", 0) == 0) {
            ++prompts;
            EXPECT_FALSE(p.audible) << p.clip;
        }
    EXPECT_EQ(prompts, 2) << "the first step and the hand's tap";
    EXPECT_TRUE(engine.find("Idle Hand").component<cc::SpriteRenderer>().enabled());
}

}  // namespace
