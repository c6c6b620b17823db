#include "platform/render/sdl/Screenshot.hpp"

#include <SDL_image.h>

#include <cmath>

#include "platform/app/App.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/sdl/FrameDrawer.hpp"

namespace cc {

namespace {

std::string writePng(SDL_Surface& surface, const std::string& path) {
    if (path.empty()) return "no file name given";
    if (IMG_SavePNG(&surface, path.c_str()) != 0)
        return "cannot write " + path + ": " + IMG_GetError();
    return {};
}

}  // namespace

HeadlessCanvas::HeadlessCanvas(Core& core) : m_core(core) {}

HeadlessCanvas::~HeadlessCanvas() {
    // The drawer's textures belong to the renderer: they go first.
    m_drawer.reset();
    m_renderer.reset();
}

std::string HeadlessCanvas::prepare() {
    const Vec2 size = m_core.service<App>().screenSize();
    if (m_drawer && size.x == m_size.x && size.y == m_size.y) return {};
    const int w = static_cast<int>(std::lround(size.x));
    const int h = static_cast<int>(std::lround(size.y));
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384)
        return "the screen size " + std::to_string(w) + "x" + std::to_string(h) +
               " cannot be drawn";
    m_drawer.reset();
    m_renderer.reset();
    m_surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!m_surface) return std::string("cannot make a surface: ") + SDL_GetError();
    m_renderer.reset(SDL_CreateSoftwareRenderer(m_surface.get()));
    if (!m_renderer) return std::string("cannot make a software renderer: ") + SDL_GetError();
    m_drawer = std::make_unique<FrameDrawer>(m_core, *m_renderer);
    if (m_setup) m_setup(*m_drawer);
    m_size = size;
    return {};
}

std::string HeadlessCanvas::render() {
    if (std::string error = prepare(); !error.empty()) return error;
    m_drawer->draw();
    SDL_RenderFlush(m_renderer.get());
    return {};
}

std::string HeadlessCanvas::saveScreenshot(const std::string& path) {
    if (std::string error = render(); !error.empty()) return error;
    return writePng(*m_surface, path);
}

std::string saveScreenshot(Core& core, const std::string& path) {
    HeadlessCanvas canvas(core);
    return canvas.saveScreenshot(path);
}

std::string saveRendererScreenshot(SDL_Renderer& renderer, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(&renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return std::string("cannot read the renderer's size: ") + SDL_GetError();
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return std::string("cannot make a surface: ") + SDL_GetError();
    if (SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                             surface->pitch) != 0)
        return std::string("cannot read the frame back: ") + SDL_GetError();
    return writePng(*surface, path);
}

}  // namespace cc
