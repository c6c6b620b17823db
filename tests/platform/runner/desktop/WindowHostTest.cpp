#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "platform/app/sdl/Window.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/runner/desktop/WindowHost.hpp"

namespace {

// A window under the dummy video driver: the host's own frame, no display.
class WindowHostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    WindowHostTest() { engine.log().setEcho(false); }

    cc::Window window{cc::WindowSettings{}};
    cc::Engine engine;
    cc::WindowHost host{window, engine, {false, std::chrono::steady_clock::now(), {}}};
};

// Out of sight, the game holds still and so does its sound; back in sight,
// both go on. A window not yet shown is not out of sight: it shows with its
// first frame.
TEST_F(WindowHostTest, SoundPausesWhileTheWindowIsOutOfSight) {
    ASSERT_EQ(host.beginFrame(), cc::HostFrame::Run) << "not yet shown is not hidden";
    host.endFrame();
    EXPECT_FALSE(engine.audio().paused());

    SDL_HideWindow(&window.sdlWindow());
    EXPECT_EQ(host.beginFrame(), cc::HostFrame::Paused);
    EXPECT_TRUE(engine.audio().paused());
    EXPECT_TRUE(engine.audio().silent()->paused()) << "the back end is told";

    SDL_ShowWindow(&window.sdlWindow());
    EXPECT_EQ(host.beginFrame(), cc::HostFrame::Run);
    EXPECT_FALSE(engine.audio().paused());
    EXPECT_FALSE(engine.audio().silent()->paused());
    host.endFrame();
}

}  // namespace
