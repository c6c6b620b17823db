/*
 * Runs the engine without a window, drawing into a canvas only when a picture, a screenshot or
 * every frame is wanted. The canvas gets its drawer's disk cache and ad layer through a setup
 * callback.
 */
#include "platform/runner/desktop/HeadlessHost.hpp"

#include <SDL.h>

#include <optional>

#include "platform/ads/sdl/AdLayerDrawer.hpp"
#include "platform/app/App.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/sdl/FrameDrawer.hpp"
#include "platform/render/sdl/RasterDiskCache.hpp"

namespace cc {

HeadlessHost::HeadlessHost(Engine& engine, Ticks frame, bool drawEveryFrame)
    : m_app(engine.app()),
      m_canvas(engine.core()),
      m_frame(frame),
      m_drawEveryFrame(drawEveryFrame) {
    // The software renderer needs SDL started, though no subsystem of it.
    if (SDL_Init(0) != 0) engine.log().error(std::string("SDL cannot start: ") + SDL_GetError());
    // The callback holds the engine by reference, so the engine must outlive its last use by the
    // canvas.
    m_canvas.setDrawerSetup([&engine](FrameDrawer& drawer) {
        drawer.textures().setDiskCache(
            RasterDiskCache(RasterDiskCache::defaultDirectory(), engine.log()));
        ads::attachAdLayer(drawer, engine.core());
    });
}

void HeadlessHost::endFrame() {
    // A picture request takes the place of the ordinary render in that frame, and m_drawError then
    // keeps its earlier value.
    if (const std::optional<Rect> area = m_app.takePictureRequest())
        m_canvas.keepPicture(m_app, *area);
    else if (m_drawEveryFrame)
        m_drawError = m_canvas.render();
}

std::string HeadlessHost::screenshot(const std::string& file) {
    return m_canvas.saveScreenshot(file);
}

}  // namespace cc
