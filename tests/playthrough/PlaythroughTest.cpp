#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/GameRun.hpp"

namespace {

using cc::test::GameRun;

using cc::test::runGame;

TEST(Playthrough, FrameFromSplashToTheMissingKitchen) {
    const GameRun r = runGame("--headless --mute --script tests/playthrough/frame.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    // The only error of the run is the stage scene that is not built yet.
    EXPECT_EQ(r.err, "error: no scene at build index 2 (the build list has 2)\n");
}

// Every scene of the build list loads on its own without a validation error.
TEST(Playthrough, EveryBuiltSceneLoadsAlone) {
    for (const char* scene : {"Splash", "0", "1"}) {
        const GameRun r =
            runGame(std::string("--headless --mute --scene ") + scene + " --seconds 0.5");
        EXPECT_EQ(r.status, 0) << scene << ": " << r.err;
        EXPECT_EQ(r.err.find("scenes/"), std::string::npos) << scene << ": " << r.err;
    }
}

}  // namespace
