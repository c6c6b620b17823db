#include "platform/runner/browser/BrowserHost.hpp"

#include <SDL.h>
#include <emscripten.h>

#include <memory>
#include <optional>

#include "platform/ads/sdl/AdLayerDrawer.hpp"
#include "platform/app/App.hpp"
#include "platform/app/sdl/SdlUrlOpener.hpp"
#include "platform/app/sdl/Window.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/sdl/Screenshot.hpp"

namespace cc {

BrowserHost::BrowserHost(Window& window, Engine& engine)
    : m_window(window),
      m_engine(engine),
      m_drawer(engine.core(), window.renderer()),
      m_events(engine.input()) {
    // SDL opens a new tab, which the browser allows after a tap.
    engine.app().setUrlOpener(std::make_unique<SdlUrlOpener>());
    ads::attachAdLayer(m_drawer, engine.core());
}

namespace {

// The canvas's backing store: the page's size in device pixels. The one
// place the page's resolution is chosen (a cap goes on the scale here).
void fitCanvasToPage() {
    EM_ASM({
        var canvas = Module.canvas;
        if (!canvas) return;
        var scale = window.devicePixelRatio || 1;
        var width = Math.round(canvas.clientWidth * scale);
        var height = Math.round(canvas.clientHeight * scale);
        if (width > 0 && height > 0 && (canvas.width != width || canvas.height != height)) {
            canvas.width = width;
            canvas.height = height;
        }
    });
}

}  // namespace

HostFrame BrowserHost::beginFrame() {
    m_events.beginFrame();
    m_events.setSizes(m_window.windowSize(), m_window.drawableSize());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A page has no window of its own to close, to make fullscreen or to debug.
        m_events.handle(event);
    }
    // Upright, the page shows its "turn me sideways" picture over the game,
    // which waits, silent, as it does in a hidden tab.
    const bool hidden = EM_ASM_INT({
                            var upright = window.matchMedia &&
                                          window.matchMedia('(orientation: portrait)').matches;
                            return document.hidden || upright ? 1 : 0;
                        }) != 0;
    m_engine.audio().setPaused(hidden);
    if (hidden) {
        m_events.releaseAll();
        m_clock.reset();
        return HostFrame::Paused;
    }
    m_frameStart = emscripten_get_now() / 1000.0;
    fitCanvasToPage();
    m_engine.app().setScreenSize(m_window.drawableSize());
    return HostFrame::Run;
}

Ticks BrowserHost::frameTicks() {
    return m_clock.tick(m_frameStart);
}

void BrowserHost::endFrame() {
    m_drawer.draw();
    if (const std::optional<Rect> area = m_engine.app().takePictureRequest())
        keepRendererPicture(m_engine.app(), m_window.renderer(), *area);
    m_window.present();
    if (!m_firstFrameShown) {
        m_firstFrameShown = true;
        // The page measures its first frame from here.
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    }
}

std::string BrowserHost::screenshot(const std::string& file) {
    m_drawer.draw();
    return saveRendererScreenshot(m_window.renderer(), file);
}

}  // namespace cc
