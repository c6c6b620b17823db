#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunGame.hpp"

namespace {

using cc::test::RunResult;

using cc::test::runGame;

// Ends in a space so that the tests can append further options directly.
const std::string kScene = "--headless --scene tests/runner/drag-scene.json ";

TEST(Runner, ScriptThatDragsToTheTargetPasses) {
    const RunResult r = runGame(kScene + "--script tests/runner/drag-to-target.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Cookie dropped on Plate"), std::string::npos);
}

TEST(Runner, ScriptThatDragsElsewhereFailsAtItsLine) {
    const RunResult r = runGame(kScene + "--script tests/runner/drag-elsewhere.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "tests/runner/drag-elsewhere.txt:4: expect \"Cookie dropped on Plate\": no such line "
              "has been logged\n");
}

TEST(Runner, FailuresAndTheirExitStatus) {
    struct Case {
        const char* script;  // written to a file
        int status;
        const char* err;  // expected start of stderr
    };
    const Case cases[] = {
        {"tap @Nobody\n", 1, "S:1: tap @Nobody: no active object named \"Nobody\""},
        {"wait 0.1\nuntil \"never\" 0.5\n", 1, "S:2: until \"never\": not logged within 0.5"},
        {"wait x\n", 1, "S:1: expected seconds, got \"x\""},
        {"jump @Cookie\n", 1, "S:1: unknown command \"jump\""},
        {"key home\n", 1, "S:1: unknown key \"home\""},
        {"wait 1 # comment\nexpect \"picked Cookie\"\n", 1, "S:2: expect"},
        {"# nothing to do\n\n", 0, ""},
        {"wait nan\n", 1, "S:1: expected seconds, got \"nan\""},
        {"wait 0x10\n", 1, "S:1: expected seconds, got \"0x10\""},
        {"wait 36000000\n", 1, "S:1: a duration cannot be longer than 10000000 s"},
        {"wait 0.1\nscreenshot /dev/full\n", 1, "S:2: screenshot /dev/full: cannot write"},
    };
    const auto path =
        std::filesystem::temp_directory_path() / ("cc-script-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        std::ofstream(path) << c.script;
        const RunResult r = runGame(kScene + "--script '" + path.string() + "'");
        std::string shown = r.err;
        const auto at = shown.find(path.string());
        if (at != std::string::npos) shown.replace(at, path.string().size(), "S");
        EXPECT_EQ(r.status, c.status) << c.script << shown;
        EXPECT_EQ(shown.rfind(c.err, 0), 0u) << c.script << "stderr: " << shown;
    }
    std::filesystem::remove(path);
}

// A megabyte of bad script line is one short line of error, cut as the log
// cuts what it echoes, whether the parser or the player finds the fault.
TEST(Runner, AHugeBadScriptLineIsEchoedCut) {
    const std::string huge(1 << 20, 'x');
    const auto path =
        std::filesystem::temp_directory_path() / ("cc-huge-line-" + std::to_string(getpid()));
    for (const std::string& line :
         {"tap " + huge, "drag 1," + huge + " 2,2", "key " + huge, "wait 0.1\ntap @" + huge,
          "wait 0.1\nscreenshot /" + huge + "/" + huge, "wait 0.1\nexpect \"" + huge + "\"",
          "wait 0.1\nuntil \"" + huge + "\" 0.1"}) {
        std::ofstream(path, std::ios::trunc) << line << '\n';
        const RunResult r = runGame(kScene + "--script '" + path.string() + "'");
        const std::string command = line.substr(0, line.find_first_of(" ,", line.rfind('\n') + 1));
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_LT(r.err.size(), 600u) << command;
        EXPECT_EQ(r.err.rfind(path.string() + ":", 0), 0u) << command;
        EXPECT_NE(r.err.find("xxx..."), std::string::npos)
            << command << ": " << r.err.substr(0, 300);
    }
    std::filesystem::remove(path);
}

// A log copy on a full disk says so once and the run ends in failure.
TEST(Runner, ALogFileThatCannotBeWrittenFailsTheRun) {
    const RunResult r =
        runGame(kScene + "--script tests/runner/drag-to-target.txt --log /dev/full");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "cookie-cottage: the log file /dev/full could not be written further\n");
}

TEST(Runner, SecondsLimitAndLogFile) {
    const auto log = std::filesystem::temp_directory_path() /
                     ("cc-runner-log-" + std::to_string(getpid()) + ".txt");
    const RunResult r = runGame(kScene + "--seconds 0.5 --log '" + log.string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(log));
    std::filesystem::remove(log);
}

// Paths from the command line that cannot be looked at are one line naming
// the option, with the status of every other bad option: never an abort.
TEST(Runner, BadPathsInTheOptionsAreOneLine) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("cc-bad-paths-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::create_symlink(dir / "loop-b", dir / "loop-a");
    std::filesystem::create_symlink(dir / "loop-a", dir / "loop-b");
    const std::string tooLong(300, 'n');
    const std::string loop = (dir / "loop-a").string();
    struct Case {
        std::string option, path, problem;
    };
    const std::vector<Case> cases = {
        {"--script", tooLong, ": cannot open the script (File name too long)"},
        {"--script", loop, ": cannot open the script (Too many levels of symbolic links)"},
        {"--script", "tests/runner", ": is a folder, not a script"},
        {"--script", "tests/runner/no-such-script.txt", ": no such script"},
        {"--data", tooLong, ": cannot look there (File name too long)"},
        {"--data", loop, ": cannot look there (Too many levels of symbolic links)"},
        {"--data", "/no/such/folder", ": no game data there (scenes/build.json is missing)"},
    };
    for (const Case& c : cases) {
        const RunResult r = runGame("--headless " + c.option + " '" + c.path + "' --seconds 0.1");
        EXPECT_EQ(r.status, 2) << c.option << " " << c.path;
        EXPECT_EQ(r.err, "cookie-cottage: " + c.option + " " + c.path + c.problem + "\n");
    }
    std::filesystem::remove_all(dir);
}

TEST(Runner, BadOptionsAndMissingSceneAreReported) {
    for (const char* bad :
         {"--seconds soon", "--seconds nan", "--seconds inf", "--seconds 1e300", "--seconds 0x10",
          "--seconds -1", "--scene 2147483648", "--window 1600junkx800", "--window 1600x",
          "--fps 0", "--fps 1000", "--fps 60.5", "--fps", "--monkey 3", "--monkey x 50",
          "--monkey 3 0", "--monkey 3 many", "--monkey 3 50 --script tests/runner/drag-to-target.txt",
          "--frobnicate"}) {
        const RunResult r = runGame(std::string("--headless ") + bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(r.err.rfind("cookie-cottage: ", 0), 0u) << bad << ": " << r.err;
    }
    const RunResult missing =
        runGame("--headless --scene tests/runner/no-such-scene.json --seconds 0.1");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no-such-scene.json"), std::string::npos) << missing.err;
    const RunResult help = runGame("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"--headless", "--scene", "--script", "--log", "--seconds", "scrub",
                             "until", "screenshot"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

}  // namespace

namespace {

// Started from another folder, the game finds every kind of asset through
// its data folder: the loading screen's animator and the sprites with it.
TEST(Runner, AssetsResolveThroughTheDataFolderFromAnyWorkingDirectory) {
    const std::string data = std::string("--data '") + CC_SOURCE_DIR + "' ";
    const RunResult r = cc::test::runGame("--headless " + data + "--scene Loading --seconds 1", "",
                                          std::filesystem::temp_directory_path().string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("missing"), std::string::npos) << r.err;

    const RunResult nowhere = cc::test::runGame("--headless --data /no/such/folder --seconds 0.1");
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_NE(nowhere.err.find("/no/such/folder"), std::string::npos) << nowhere.err;
}

}  // namespace

namespace {

// Headless as with a mixer: a sound that has no file is one line, once.
TEST(Runner, AMissingSoundIsOneErrorLine) {
    const RunResult r =
        cc::test::runGame("--headless --scene tests/runner/missing-sound.json --seconds 0.5");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.rfind("error: audio: sound \"no-such-sound\" not found at \"", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

}  // namespace

namespace {

TEST(Runner, VersionIsOneLineAndStartsNothing) {
    const RunResult r = runGame("--version");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string("cookie-cottage ") + CC_VERSION + "\n");
    EXPECT_EQ(r.err, "");
}

}  // namespace

namespace {

// The download library (with its TLS and directory stacks) and the sound
// mixer (with its synthesiser) cost start-up time and memory: a run whose
// scenes name no promotion address, the game as shipped, from the splash to
// the menu, never loads the first, and a run without sound never the second.
TEST(Runner, TheShippedGameLoadsNoDownloadLibraryAndASilentRunNoMixer) {
    const RunResult r =
        runGame("--headless --mute --script tests/playthrough/frame.txt", "LD_DEBUG=files");
    EXPECT_EQ(r.status, 0) << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
    EXPECT_NE(r.err.find("file=libSDL2"), std::string::npos) << "the loader's list was read";
    EXPECT_EQ(r.err.find("libcurl"), std::string::npos);
    EXPECT_EQ(r.err.find("libSDL2_mixer"), std::string::npos);
}

}  // namespace
