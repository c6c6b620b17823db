#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "tests/support/RunGame.hpp"

namespace {

using cc::test::RunResult;

using cc::test::runGame;

// The scripts one after the other in one file, without their screenshots:
// those are for docs/, when a script is run by hand.
std::string chained(const std::string& name, std::initializer_list<const char*> scripts,
                    const std::string& lastLines = "") {
    const auto path = std::filesystem::temp_directory_path() /
                      ("cc-" + name + "-" + std::to_string(getpid()) + ".txt");
    std::ofstream out(path);
    for (const char* script : scripts) {
        std::istringstream in(cc::test::slurp(std::string(CC_SOURCE_DIR) + "/" + script));
        for (std::string line; std::getline(in, line);)
            if (line.rfind("screenshot ", 0) != 0) out << line << '\n';
    }
    out << lastLines;
    return path.string();
}

// The whole game in one process, from the splash to the end dialog, home and
// into the first kitchen again: every hand-over's level-end event, no error line.
TEST(Playthrough, TheWholeGameFromTheSplashToTheEndDialogAndBack) {
    const RunResult r = runGame("--headless --mute --seed 1 --script tests/playthrough/game.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

// Each stage scene played on its own from its build index, to its next button
// and through the loading screen behind it, whose interstitial (the run's
// first loading screen asks for one) shows and is closed: a run started there
// has its ad service live, as if it had come from the menu, and logs no
// error. At 60 frames a second and at a low and a high frame rate: the same
// script, the same seconds, the same steps.
TEST(Playthrough, StageScenesFromTheirBuildIndexThroughTheirNextButton) {
    struct Case {
        const char* index;
        const char* script;
        const char* handOver;
    };
    const char* const next = "tests/playthrough/next-scene-after-ad.txt";
    for (const Case& c :
         {Case{"2", "tests/playthrough/kitchen1.txt", next},
          Case{"3", "tests/playthrough/kitchen2.txt", next},
          Case{"4", "tests/playthrough/kitchen3.txt", next},
          Case{"5", "tests/playthrough/cutting.txt", next},
          Case{"6", "tests/playthrough/house.txt", next},
          Case{"7", "tests/playthrough/decor.txt", "tests/playthrough/home-after-ad.txt"}}) {
        const std::string script = chained("stage", {c.script, c.handOver}, "wait 2\n");
        for (const char* fps : {"60", "30", "144"}) {
            const RunResult r = runGame(std::string("--headless --mute --seed 1 --fps ") + fps +
                                        " --scene " + c.index + " --script '" + script + "'");
            EXPECT_EQ(r.status, 0) << c.script << " at " << fps << ": " << r.err;
            EXPECT_EQ(r.err, "") << c.script << " at " << fps;
        }
        std::filesystem::remove(script);
    }
}

std::size_t linesStartingWith(const std::string& text, const std::string& start) {
    std::size_t n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0) ++n;
    return n;
}

// The parent gate from the menu's star, played as a parent and as a child
// would: only the right answer opens an address, and only one.
TEST(Playthrough, TheParentGateFromTheMenusStar) {
    struct Case {
        const char* script;
        std::size_t opened;
    };
    for (const Case& c : {Case{"tests/playthrough/parent-gate-right.txt", 1},
                          Case{"tests/playthrough/parent-gate-wrong.txt", 0}}) {
        const RunResult r =
            runGame(std::string("--headless --mute --seed 1 --scene 0 --script ") + c.script);
        EXPECT_EQ(r.status, 0) << c.script << ": " << r.err;
        EXPECT_EQ(r.err, "") << c.script;
        EXPECT_EQ(linesStartingWith(r.out, "openUrl: "), c.opened) << c.script;
    }
}

std::string linesStartingWithText(const std::string& text, const std::string& start) {
    std::string lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0) lines += line + '\n';
    return lines;
}

// The parent gate asks other questions at each launch, and the same ones
// again with --seed: three questions in a row, so that two launches ask the
// same by chance about once in 700,000.
TEST(Playthrough, EachLaunchAsksOtherQuestionsUnlessTheSeedIsGiven) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("cc-gate-questions-" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream out(path);
        out << "until \"Showwing BAnner\" 2\n";
        for (int i = 0; i < 3; ++i) out << "tap @RateUsbtn\nwait 0.3\ntap @GateClose\nwait 0.3\n";
    }
    const auto questions = [&](const std::string& seed) {
        const RunResult r =
            runGame("--headless --mute --scene 0 " + seed + " --script '" + path.string() + "'");
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string asked = linesStartingWithText(r.out, "ParentGate: Type the number ");
        EXPECT_EQ(linesStartingWith(asked, "ParentGate: "), 3u) << r.out;
        return asked;
    };
    EXPECT_NE(questions(""), questions(""));
    EXPECT_EQ(questions("--seed 7"), questions("--seed 7"));
    std::filesystem::remove(path);
}

// The menu's music switch, off on the menu, is still off on the loading
// screen and in the first kitchen scene (the script's `audio` checks).
TEST(Playthrough, TheMusicSwitchHoldsIntoTheNextScene) {
    const RunResult r =
        runGame("--headless --mute --scene 0 --script tests/playthrough/music-off.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(linesStartingWith(r.out, "SoundSwitches: "), 1u);
}

// Every scene of the build list loads on its own without a validation error.
TEST(Playthrough, EveryBuiltSceneLoadsAlone) {
    for (const char* scene : {"Splash", "0", "1", "2", "3", "4", "5", "6", "7"}) {
        const RunResult r =
            runGame(std::string("--headless --mute --scene ") + scene + " --seconds 0.5");
        EXPECT_EQ(r.status, 0) << scene << ": " << r.err;
        EXPECT_EQ(r.err.find("scenes/"), std::string::npos) << scene << ": " << r.err;
    }
}

}  // namespace
