/*
 * Plays short scripts against an engine in the same process, without a window or a frame loop:
 * beforeFrame, one engine step and afterFrame take turns until beforeFrame returns false. Small
 * components log known lines at known frames, so a script's waits are judged by the lines it still
 * finds. The outcome is read from the player once the loop has ended.
 */
#include <gtest/gtest.h>

#include "platform/audio/Audio.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/runner/ScriptPlayer.hpp"

namespace {

// Logs two lines in one frame, a second after it starts.
class TwoLines : public cc::Component {
protected:
    void update() override {
        // Speaks on the sixtieth update and is silent before and after it, so each line exists
        // once in the whole run.
        if (++m_frames != 60) return;
        log("first");
        log("second");
    }

private:
    int m_frames = 0;
};

int play(cc::Engine& engine, const std::string& script) {
    cc::ScriptPlayer player(engine, cc::parseScript(script, "S"), "S");
    // Relies on beforeFrame turning false for a failed script as well as for a finished one. The
    // step comes before afterFrame so that the lines of this frame are in the log by then.
    while (player.beforeFrame()) {
        engine.step();
        player.afterFrame();
    }
    return player.failed() ? 1 : 0;
}

TEST(ScriptPlayer, UntilWaitsForLinesOfOneFrameOneAfterTheOther) {
    struct Case {
        const char* script;
        int status;
    };
    // Both lines arrive after about a second, within the 2 allowed. In the first row "second" is
    // already logged when "first" matches, so 0.1 s is enough only because the search goes on from
    // the line after the match and not from the next frame.
    const Case cases[] = {
        {"until \"first\" 2\nuntil \"second\" 0.1\n", 0},
        {"until \"second\" 2\nuntil \"first\" 0.1\n", 1},  // already seen before the match
        {"until \"first\" 2\nuntil \"first\" 0.5\n", 1},   // once is once
    };
    for (const Case& c : cases) {
        // A new engine for each row, so no line from the row before can satisfy an until.
        cc::Engine engine;
        engine.log().setEcho(false);
        engine.graph().create("Main Camera").add<cc::Camera>();
        engine.graph().create("Talker").add<TwoLines>();
        EXPECT_EQ(play(engine, c.script), c.status) << c.script;
    }
}

// Logs the same line every frame, as a long run does.
class Chatter : public cc::Component {
protected:
    void update() override {
        log("chatter");
        // The thirtieth update is half a second at 60 frames a second.
        if (++m_frames == 30) log("half a second");
    }

private:
    int m_frames = 0;
};

// A run keeps in memory only the lines its script reads, and the script
// still sees them.
TEST(ScriptPlayer, ALogNarrowedToTheWatchedLinesStillServesTheScript) {
    cc::Engine engine;
    engine.log().setEcho(false);
    engine.graph().create("Main Camera").add<cc::Camera>();
    engine.graph().create("Talker").add<Chatter>();
    cc::ScriptPlayer player(
        engine,
        cc::parseScript("until \"half a second\" 2\nwait 1\nexpect \"half a second\"\n", "S"), "S");
    // The player supplies the texts, so it has to exist first; narrowing before the first step
    // keeps the chatter out from the beginning.
    engine.log().keepOnly(player.watchedLines());
    while (player.beforeFrame()) {
        engine.step();
        player.afterFrame();
    }
    EXPECT_TRUE(player.finished()) << player.failure();
    // The script takes about 1.5 s, some 90 lines of chatter, and the one watched line is all that
    // stays.
    EXPECT_EQ(engine.log().size(), 1u);
}

// `audio` reads the player's switches as they are when the command runs.
TEST(ScriptPlayer, AudioChecksThePlayersSwitches) {
    struct Case {
        const char* script;
        bool musicOn, soundsOn;
        const char* failure;
    };
    // The first two rows agree with the switches and leave no failure text; the other two each
    // contradict one switch.
    const Case cases[] = {
        {"audio music on\naudio sounds on\n", true, true, ""},
        {"audio music off\naudio sounds on\n", false, true, ""},
        {"audio music on\n", false, true, "S:1: audio music on: the music switch is off"},
        {"audio sounds off\n", false, true, "S:1: audio sounds off: the sounds switch is on"},
    };
    for (const Case& c : cases) {
        cc::Engine engine;
        engine.log().setEcho(false);
        engine.audio().setMusicOn(c.musicOn);
        engine.audio().setSoundsOn(c.soundsOn);
        cc::ScriptPlayer player(engine, cc::parseScript(c.script, "S"), "S");
        while (player.beforeFrame()) {
            engine.step();
            player.afterFrame();
        }
        EXPECT_EQ(player.failure(), c.failure) << c.script;
    }
    // Malformed commands are refused while parsing, before there is a player, unlike the
    // mismatches above, which appear when the command runs.
    for (const char* bad : {"audio", "audio radio on", "audio music loud", "audio music on x"})
        EXPECT_THROW((void)cc::parseScript(bad, "S"), cc::ScriptError) << bad;
}

}  // namespace
