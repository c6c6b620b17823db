#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct GameRun {
    int status = -1;
    std::string out, err;
};

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The real executable with the real scenes, from the splash on.
GameRun runGame(const std::string& args) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("cc-playthrough-" + std::to_string(getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    const std::string command = std::string("cd '") + CC_SOURCE_DIR + "' && '" + CC_RUNNER + "' " +
                                args + " >'" + (dir / "out").string() + "' 2>'" +
                                (dir / "err").string() + "'";
    GameRun r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(dir / "out");
    r.err = slurp(dir / "err");
    std::filesystem::remove_all(dir);
    return r;
}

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
