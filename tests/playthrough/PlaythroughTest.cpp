#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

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

namespace {

std::string scriptFile(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("cc-" + name + "-" + std::to_string(getpid()) + ".txt");
    std::ofstream(path) << text;
    return path.string();
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    return names;
}

// From the menu's Play through the run's first loading screen (its
// interstitial closed) into the stage it leads to.
std::string playInto(const std::string& stage, const std::string& before = "") {
    return before +
           "tap @PlayBtn\n"
           "wait 5.5\n"
           "tap @AdClose\n"
           "until \"Interstitial ad1 full screen content closed.\" 1\n"
           "wait 0.5\n"
           "tap @TapToContinue\n"
           "until \"analytics: level_end {level_name: \\\"" +
           stage + "\\\"}\" 2\n";
}

// A home of its own for what the game remembers, as a child's computer has one.
class RememberedHome {
public:
    RememberedHome()
        : m_dir(std::filesystem::temp_directory_path() /
                ("cc-remember-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(m_dir);
    }
    ~RememberedHome() { std::filesystem::remove_all(m_dir); }
    RememberedHome(const RememberedHome&) = delete;
    RememberedHome& operator=(const RememberedHome&) = delete;

    [[nodiscard]] std::string env() const {
        return "XDG_CONFIG_HOME='" + (m_dir / "config").string() + "' XDG_STATE_HOME='" +
               (m_dir / "state").string() + "'";
    }
    [[nodiscard]] std::filesystem::path settingsFolder() const {
        return m_dir / "config" / "cookie-cottage";
    }
    [[nodiscard]] std::filesystem::path progressFolder() const {
        return m_dir / "state" / "cookie-cottage";
    }
    [[nodiscard]] std::string settings() const {
        return cc::test::slurp(settingsFolder() / "settings.json");
    }
    [[nodiscard]] std::string progress() const {
        return cc::test::slurp(progressFolder() / "progress.json");
    }

private:
    std::filesystem::path m_dir;
};

}  // namespace

// A child turns the music off and plays to the house; the next launch has
// the music off and its Play leads to the house, until the game is played to
// its end dialog: then Play starts at the first kitchen again. The settings
// file a crash once damaged is one line, and written whole at the first change.
TEST(Playthrough, TheSwitchesAndTheStageReachedOutliveALaunchUntilTheEnd) {
    const RememberedHome home;
    std::filesystem::create_directories(home.settingsFolder());
    std::ofstream(home.settingsFolder() / "settings.json") << "{\"music\": tr";

    const std::string toTheHouse =
        chained("to-the-house",
                {"tests/playthrough/music-off.txt", "tests/playthrough/kitchen1.txt",
                 "tests/playthrough/next-scene-no-ad.txt", "tests/playthrough/kitchen2.txt",
                 "tests/playthrough/next-scene-after-ad.txt", "tests/playthrough/kitchen3.txt",
                 "tests/playthrough/next-scene-no-ad.txt", "tests/playthrough/cutting.txt",
                 "tests/playthrough/next-scene-after-ad.txt"},
                "until \"analytics: level_end {level_name: \\\"House\\\"}\" 2\n");
    const RunResult first =
        runGame("--headless --mute --scene 0 --script '" + toTheHouse + "'", home.env());
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(linesStartingWith(first.err, ""), 1u) << first.err;
    EXPECT_NE(first.err.find("settings.json is damaged ("), std::string::npos) << first.err;
    EXPECT_NE(home.settings().find("\"music\": false"), std::string::npos) << home.settings();
    EXPECT_NE(home.progress().find("\"scene\": \"House\""), std::string::npos);
    EXPECT_EQ(namesIn(home.settingsFolder()), std::vector<std::string>{"settings.json"});
    EXPECT_EQ(namesIn(home.progressFolder()), std::vector<std::string>{"progress.json"});

    const std::string again = scriptFile(
        "again",
        playInto("House", "until \"Showwing BAnner\" 2\naudio music off\naudio sounds on\n") +
            "expect \"progress: play continues at House\"\naudio music off\n");
    const RunResult second =
        runGame("--headless --mute --scene 0 --script '" + again + "'", home.env());
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.err, "");

    const RunResult toTheEnd =
        runGame("--headless --mute --seed 1 --scene 7 --script tests/playthrough/decor.txt", home.env());
    EXPECT_EQ(toTheEnd.status, 0) << toTheEnd.err;
    EXPECT_EQ(home.progress().find("scene"), std::string::npos) << home.progress();

    const std::string fromTheStart =
        scriptFile("from-the-start", playInto("Kitchen1", "until \"Showwing BAnner\" 2\n"));
    const RunResult third =
        runGame("--headless --mute --scene 0 --script '" + fromTheStart + "'", home.env());
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(linesStartingWith(third.out, "progress: play continues"), 0u);
    for (const std::string& script : {toTheHouse, again, fromTheStart})
        std::filesystem::remove(script);
}

// --fresh reads nothing that is kept and writes nothing, whatever is switched.
TEST(Playthrough, AFreshRunNeitherReadsNorWritesWhatIsRemembered) {
    const RememberedHome home;
    std::filesystem::create_directories(home.settingsFolder());
    const std::string kept = "{\"music\": false, \"sounds\": false}\n";
    std::ofstream(home.settingsFolder() / "settings.json") << kept;
    const std::string script =
        scriptFile("fresh",
                   "until \"Showwing BAnner\" 2\naudio music on\naudio sounds on\n"
                   "tap @SoundsBtn\nuntil \"SoundSwitches: sounds off\" 1\n" +
                       playInto("Kitchen1"));
    const RunResult r =
        runGame("--headless --mute --fresh --scene 0 --script '" + script + "'", home.env());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(home.settings(), kept);
    EXPECT_FALSE(std::filesystem::exists(home.progressFolder()));
    std::filesystem::remove(script);
}

// A kept scene that is no stage (edited by hand, or of a build list since
// changed) is one line, and Play starts at the first kitchen.
TEST(Playthrough, AKeptSceneThatIsNoStageStartsAtTheFirstKitchen) {
    const std::string script =
        scriptFile("no-stage", playInto("Kitchen1", "until \"Showwing BAnner\" 2\n"));
    for (const char* scene : {"Loading", "MainMenu", "Attic"}) {
        const RememberedHome home;
        std::filesystem::create_directories(home.progressFolder());
        std::ofstream(home.progressFolder() / "progress.json")
            << "{\"scene\": \"" << scene << "\"}";
        const RunResult r =
            runGame("--headless --mute --scene 0 --script '" + script + "'", home.env());
        EXPECT_EQ(r.status, 0) << scene << ": " << r.err;
        EXPECT_NE(r.out.find(std::string("progress: \"") + scene +
                             "\" is no stage of this game; starting at the first kitchen"),
                  std::string::npos)
            << scene;
    }
    std::filesystem::remove(script);
}
