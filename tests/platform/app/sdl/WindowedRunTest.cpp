#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/RunGame.hpp"

namespace {

using cc::test::RunResult;

// Runs the real executable with a window, with `env` in front of it.
RunResult runWindowed(const std::string& env, const std::string& args) {
    return cc::test::runGame(args, env);
}

TEST(WindowedRun, WithoutADisplayItSaysSoInOneLineAndExitsWith2) {
    // Forced to the display's driver, and left to SDL, which would otherwise
    // fall back to a driver that shows nothing and run unseen for ever.
    for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
                            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"}) {
        const RunResult r = runWindowed(env, "--scene tests/runner/drag-scene.json --seconds 1");
        EXPECT_EQ(r.status, 2) << env;
        EXPECT_EQ(r.err.find("cookie-cottage: no display is available"), 0u) << r.err;
        EXPECT_NE(r.err.find("--headless"), std::string::npos);
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        EXPECT_EQ(r.out, "");  // nothing was loaded
    }
}

// The dummy video driver gives a window with a software renderer: the whole
// windowed loop runs, and a script plays as it does headless.
TEST(WindowedRun, AScriptPlaysInAWindowAsItDoesHeadless) {
    const std::string scene = "--scene tests/runner/drag-scene.json ";
    const RunResult pass = runWindowed("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                                     scene + "--script tests/runner/drag-to-target.txt");
    EXPECT_EQ(pass.status, 0) << pass.err;
    EXPECT_NE(pass.out.find("Cookie dropped on Plate"), std::string::npos) << pass.out;

    const RunResult fail = runWindowed("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                                     scene + "--script tests/runner/drag-elsewhere.txt");
    EXPECT_EQ(fail.status, 1);
    EXPECT_EQ(fail.err,
              "tests/runner/drag-elsewhere.txt:4: expect \"Cookie dropped on Plate\": no such line "
              "has been logged\n");
}

TEST(WindowedRun, SecondsEndAWindowedRunAndTheFirstFrameIsReported) {
    const RunResult r =
        runWindowed("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CC_REPORT_FIRST_FRAME=1",
                    "--window 640x400 --scene tests/runner/drag-scene.json --seconds 0.1");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.rfind("first frame presented after ", 0), 0u) << r.err;
}

// A player's window keeps the terminal quiet: the log's plain lines only
// with --verbose, errors always. The sound system's own complaints never show
// (ALSA, asked for a device on a machine that may have none, prints its own).
TEST(WindowedRun, APlayersWindowPrintsNothingUnlessVerbose) {
    const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
    for (const char* sound : {"SDL_AUDIODRIVER=dummy", "SDL_AUDIODRIVER=alsa"}) {
        SCOPED_TRACE(sound);
        const RunResult quiet = runWindowed(std::string("SDL_VIDEODRIVER=dummy ") + sound,
                                          "--scene MainMenu --seconds 1");
        EXPECT_EQ(quiet.status, 0) << quiet.err;
        EXPECT_EQ(quiet.out, "");
        EXPECT_EQ(quiet.err, "");
    }
    const RunResult verbose = runWindowed(env, "--scene MainMenu --seconds 1 --verbose");
    EXPECT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_NE(verbose.out, "");
}

}  // namespace
