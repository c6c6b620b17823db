#include "platform/runner/desktop/WindowHost.hpp"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "platform/ads/sdl/AdLayerDrawer.hpp"
#include "platform/app/App.hpp"
#include "platform/app/Input.hpp"
#include "platform/app/sdl/SdlUrlOpener.hpp"
#include "platform/app/sdl/Window.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/sdl/RasterDiskCache.hpp"
#include "platform/render/sdl/Screenshot.hpp"
#include "platform/runner/ResidentMemory.hpp"

namespace cc {

namespace {

double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool reportsWanted() {
    const char* v = std::getenv("CC_REPORT_FIRST_FRAME");
    return v && *v && std::string(v) != "0";
}

}  // namespace

WindowHost::WindowHost(Window& window, Engine& engine, Settings settings)
    : m_window(window),
      m_engine(engine),
      m_drawer(engine.core(), window.renderer()),
      m_debug(engine, m_drawer, std::move(settings.watchedAnimators)),
      m_events(engine.input()),
      m_started(settings.started),
      m_reportsWanted(reportsWanted()),
      m_firstFrameReportWanted(m_reportsWanted),
      m_shortestFrame(1.0 / settings.fps),
      m_debugAllowed(settings.debug) {
    engine.app().setUrlOpener(std::make_unique<SdlUrlOpener>());
    m_drawer.textures().setDiskCache(
        RasterDiskCache(RasterDiskCache::defaultDirectory(), engine.log()));
    // Above the debug overlay, as an ad is above the game.
    ads::attachAdLayer(m_drawer, engine.core());
    m_events.setGameInputEnabled(!settings.scripted);
    m_lastFrame = secondsNow();
}

HostFrame WindowHost::beginFrame() {
    m_events.beginFrame();
    m_events.setSizes(m_window.windowSize(), m_window.drawableSize());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (m_events.handle(event)) {
            case WindowCommand::Quit:
                return HostFrame::Closed;
            case WindowCommand::ToggleFullscreen:
                if (const std::string error = m_window.toggleFullscreen(); !error.empty()) {
                    m_engine.log().error(error);
                } else {
                    Remembered& remembered = m_engine.app().remembered();
                    KeptSettings kept = remembered.settings();
                    kept.fullscreen = m_window.fullscreen();
                    remembered.keepSettings(kept);
                }
                break;
            case WindowCommand::ToggleDebugOverlay:
                // A player who presses F1 by chance sees nothing change.
                if (m_debugAllowed) m_debug.setShown(!m_debug.shown());
                break;
            case WindowCommand::None:
                break;
        }
    }
    // Out of sight, out of hearing: the music waits for the player to come back.
    m_engine.audio().setPaused(m_window.minimised());
    if (m_window.minimised()) {
        // Paused: the time away is neither game time nor a long frame.
        m_events.releaseAll();
        m_clock.reset();
        SDL_WaitEventTimeout(nullptr, 100);
        m_lastFrame = secondsNow();
        return HostFrame::Paused;
    }
    m_frameStart = secondsNow();
    m_engine.app().setScreenSize(m_window.drawableSize());
    return HostFrame::Run;
}

Ticks WindowHost::frameTicks() {
    return m_clock.tick(m_frameStart);
}

void WindowHost::endFrame() {
    m_window.showCursor(m_engine.input().cursorVisible());
    m_drawer.draw();
    if (const std::optional<Rect> area = m_engine.app().takePictureRequest())
        keepRendererPicture(m_engine.app(), m_window.renderer(), *area);
    const double workDone = secondsNow();
    m_window.present();
    if (m_firstFrameReportWanted) {
        m_firstFrameReportWanted = false;
        reportFirstFrame();
    }
    {
        // Hold at most the frames a second asked for (60 by default): a
        // display's pace may be faster, or missing (a software renderer, a
        // virtual screen whose vsync does not wait).
        const double spare = m_shortestFrame - (secondsNow() - m_frameStart);
        if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
    }
    if (m_reportsWanted) m_cpu.afterFrame();
    // Rasters dropped for a window size that is gone free megabytes too.
    const TextureStats textures = m_drawer.textureStats();
    m_freedMemory.afterFrame(m_engine.core().structureVersion() + textures.rasterisations +
                             textures.dropped);
    const double now = secondsNow();
    if (m_stats.add(now - m_lastFrame, workDone - m_frameStart))
        m_debug.setFrameStats({m_stats.fps(), m_stats.workMs()});
    m_lastFrame = now;
}

std::string WindowHost::screenshot(const std::string& file) {
    // The script asks before the frame's step: draw what is there, read it back.
    m_drawer.draw();
    return saveRendererScreenshot(m_window.renderer(), file);
}

WindowHost::~WindowHost() {
    if (!m_reportsWanted) return;
    std::cerr << "at the end: resident memory " << residentKilobytes() << " kB, textures "
              << m_drawer.textureStats().bytes << " bytes, CPU " << m_cpu.msPerFrame()
              << " ms a frame over the last " << m_cpu.frames() << " frames\n";
}

void WindowHost::reportFirstFrame() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - m_started);
    std::cerr << "first frame presented after " << ms.count() << " ms (renderer "
              << m_window.rendererName()
              << (m_window.presentWaitsForDisplay() ? ", vsync, " : ", paced, ")
              << m_window.drawableSize().x << "x" << m_window.drawableSize().y << " px"
              << (m_window.fullscreen() ? ", fullscreen" : "") << "; textures "
              << m_drawer.textureStats().bytes << " bytes)\n";
}

}  // namespace cc
