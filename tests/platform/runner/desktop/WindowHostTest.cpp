#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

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

// The frame as the window's renderer has it after presenting.
std::vector<std::uint32_t> framePixels(cc::Window& window) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(&window.renderer(), &w, &h);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (SDL_RenderReadPixels(&window.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             w * 4) != 0)
        ADD_FAILURE() << SDL_GetError();
    return pixels;
}

// The debug overlay is a developer's: F1 in a player's run changes nothing
// on the screen, and in a run started with --debug it shows the overlay.
TEST(WindowHostDebugOverlay, F1ShowsItOnlyInARunWithDebug) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "--debug" : "a player's run");
        cc::Window window{cc::WindowSettings{}};
        cc::Engine engine;
        engine.log().setEcho(false);
        cc::WindowHost host{
            window, engine, {false, std::chrono::steady_clock::now(), {}, 60, debug}};
        ASSERT_EQ(host.beginFrame(), cc::HostFrame::Run);
        host.endFrame();
        const std::vector<std::uint32_t> before = framePixels(window);

        SDL_Event f1{};
        f1.type = SDL_KEYDOWN;
        f1.key.state = SDL_PRESSED;
        f1.key.keysym.scancode = SDL_SCANCODE_F1;
        f1.key.keysym.sym = SDLK_F1;
        ASSERT_EQ(SDL_PushEvent(&f1), 1) << SDL_GetError();
        ASSERT_EQ(host.beginFrame(), cc::HostFrame::Run);
        host.endFrame();
        EXPECT_EQ(framePixels(window) != before, debug);
        EXPECT_EQ(engine.log().errorCount(), 0u);
    }
}

}  // namespace
