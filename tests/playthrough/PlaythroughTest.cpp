#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "tests/support/GameRun.hpp"

namespace {

using cc::test::GameRun;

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

TEST(Playthrough, FromTheSplashToTheFirstSceneNotYetBuilt) {
    const std::string script =
        chained("game",
                {"tests/playthrough/frame.txt", "tests/playthrough/kitchen1.txt",
                 "tests/playthrough/next-scene-after-ad.txt", "tests/playthrough/kitchen2.txt",
                 "tests/playthrough/next-scene-no-ad.txt", "tests/playthrough/kitchen3.txt",
                 "tests/playthrough/next-scene-after-ad.txt", "tests/playthrough/cutting.txt",
                 "tests/playthrough/next-scene-no-ad.txt", "tests/playthrough/house.txt",
                 "tests/playthrough/next-scene-after-ad.txt"},
                "until \"no scene at build index 7 (the build list has 7)\" 1\n");
    const GameRun r = runGame("--headless --mute --script '" + script + "'");
    std::filesystem::remove(script);
    EXPECT_EQ(r.status, 0) << r.err;
    // The only error of the run is the scene that is not built yet.
    EXPECT_EQ(r.err, "error: no scene at build index 7 (the build list has 7)\n");
}

// Each stage scene played on its own from its build index, to its next button.
TEST(Playthrough, StageScenesFromTheirBuildIndex) {
    struct Case {
        const char* index;
        const char* script;
    };
    for (const Case& c :
         {Case{"2", "tests/playthrough/kitchen1.txt"}, Case{"3", "tests/playthrough/kitchen2.txt"},
          Case{"4", "tests/playthrough/kitchen3.txt"}, Case{"5", "tests/playthrough/cutting.txt"},
          Case{"6", "tests/playthrough/house.txt"}}) {
        const std::string script = chained("stage", {c.script});
        const GameRun r = runGame(std::string("--headless --mute --scene ") + c.index +
                                  " --script '" + script + "'");
        std::filesystem::remove(script);
        EXPECT_EQ(r.status, 0) << c.script << ": " << r.err;
        EXPECT_EQ(r.err, "") << c.script;
    }
}

// Every scene of the build list loads on its own without a validation error.
TEST(Playthrough, EveryBuiltSceneLoadsAlone) {
    for (const char* scene : {"Splash", "0", "1", "2", "3", "4", "5", "6"}) {
        const GameRun r =
            runGame(std::string("--headless --mute --scene ") + scene + " --seconds 0.5");
        EXPECT_EQ(r.status, 0) << scene << ": " << r.err;
        EXPECT_EQ(r.err.find("scenes/"), std::string::npos) << scene << ": " << r.err;
    }
}

}  // namespace
