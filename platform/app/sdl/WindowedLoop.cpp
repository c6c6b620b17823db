/*
 * Drives the game in a window, one pass of the loop per frame or per short wait while minimised. A
 * pass feeds SDL's events to the engine's input, picks the step's length, steps the engine, draws,
 * presents and, where presenting does not wait, sleeps out the rest of the frame. A script player,
 * when given, wraps the step and shuts out the live pointer and back key. Closing the window
 * returns at once from inside the event loop; the time limit, a script that stops and a quit
 * request all break out to Finished.
 */
#include "platform/app/sdl/WindowedLoop.hpp"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/ads/sdl/AdLayerDrawer.hpp"
#include "platform/app/App.hpp"
#include "platform/app/sdl/EventInput.hpp"
#include "platform/app/sdl/FrameClock.hpp"
#include "platform/app/sdl/FrameRateMeter.hpp"
#include "platform/app/sdl/SdlUrlOpener.hpp"
#include "platform/app/sdl/Window.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/sdl/FrameDrawer.hpp"
#include "platform/render/sdl/Screenshot.hpp"
#include "platform/runner/Options.hpp"
#include "platform/runner/ScriptPlayer.hpp"
#include "platform/runner/sdl/DebugOverlay.hpp"

namespace cc {

namespace {

// The counter's origin is arbitrary, so only differences between two readings mean anything.
double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool firstFrameReportWanted() {
    // Unset, empty and "0" all mean no; other text means yes.
    const char* v = std::getenv("CC_REPORT_FIRST_FRAME");
    return v && *v && std::string(v) != "0";
}

}  // namespace

LoopEnd runWindowed(Window& window, Engine& engine, const Options& options, ScriptPlayer* player,
                    std::chrono::steady_clock::time_point started,
                    std::vector<std::string> debugAnimators) {
    engine.app().setUrlOpener(std::make_unique<SdlUrlOpener>());
    FrameDrawer drawer(engine.core(), window.renderer());
    drawer.textures().setDiskCache(
        RasterDiskCache(RasterDiskCache::defaultDirectory(), engine.log()));
    DebugOverlay debug(engine, drawer, std::move(debugAnimators));
    ads::attachAdLayer(drawer, engine.core());
    if (player)
        player->setScreenshot([&drawer, &window](const std::string& file) {
            // The script asks before the frame's step: draw what is there, read it back.
            drawer.draw();
            return saveRendererScreenshot(window.renderer(), file);
        });

    EventInput events(engine.input());
    events.setGameInputEnabled(player == nullptr);
    FrameClock clock;
    FrameRateMeter stats;
    bool reportFirstFrame = firstFrameReportWanted();
    // -1 stands for no limit; a limit of 0 ends the loop before its first step.
    const Ticks limit = options.seconds ? toTicks(*options.seconds) : -1;
    const Ticks start = engine.timeline().now();
    double lastFrame = secondsNow();

    for (;;) {
        events.beginFrame();
        events.setSizes(window.windowSize(), window.drawableSize());
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (events.handle(event)) {
                case WindowCommand::Quit:
                    return LoopEnd::WindowClosed;
                case WindowCommand::ToggleFullscreen:
                    if (const std::string error = window.toggleFullscreen(); !error.empty())
                        engine.log().error(error);
                    break;
                case WindowCommand::ToggleDebugOverlay:
                    debug.setShown(!debug.shown());
                    break;
                case WindowCommand::None:
                    break;
            }
        }
        if (window.minimised()) {
            // Paused: the time away is neither game time nor a long frame.
            events.releaseAll();
            clock.reset();
            // The null pointer leaves an arriving event in the queue for the next pass to poll;
            // the 100 ms limit has the window's state checked again even when no event comes.
            SDL_WaitEventTimeout(nullptr, 100);
            lastFrame = secondsNow();
            continue;
        }

        const double frameStart = secondsNow();
        const Ticks ticks = player ? kTicksPerFrame60 : clock.tick(frameStart);
        // Counts the coming step too: with a limit of 100 ticks and 90 played, a step of 10 still
        // runs and one of 11 ends the loop.
        if (limit >= 0 && engine.timeline().now() - start + ticks > limit) break;
        engine.app().setScreenSize(window.drawableSize());
        if (player && !player->beforeFrame()) break;
        engine.step(ticks);
        if (player) player->afterFrame();
        window.showCursor(engine.input().cursorVisible());
        drawer.draw();
        // Read before present(), which may block until the display is ready, so that wait does not
        // count as work.
        const double workDone = secondsNow();
        window.present();
        if (reportFirstFrame) {
            reportFirstFrame = false;
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - started);
            std::cerr << "first frame presented after " << ms.count() << " ms (renderer "
                      << window.rendererName()
                      << (window.presentWaitsForDisplay() ? ", vsync, " : ", paced, ")
                      << window.drawableSize().x << "x" << window.drawableSize().y << " px"
                      << (window.fullscreen() ? ", fullscreen" : "") << "; textures "
                      << drawer.textureStats().bytes << " bytes)\n";
        }
        if (!window.presentWaitsForDisplay()) {
            // No display pacing (software renderer): hold about 60 frames a second.
            const double spare = 1.0 / 60.0 - (secondsNow() - frameStart);
            // A frame that took 6 ms leaves about 10.67 ms, cut to a 10 ms delay. The check also
            // keeps the negative spare of an overlong frame away from the unsigned cast.
            if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
        }
        const double now = secondsNow();
        if (stats.add(now - lastFrame, workDone - frameStart))
            debug.setFrameStats({stats.fps(), stats.workMs()});
        lastFrame = now;
        // Tested after presenting, so the frame in which the game quits is still shown.
        if (engine.app().quitRequested()) break;
    }
    return LoopEnd::Finished;
}

}  // namespace cc
