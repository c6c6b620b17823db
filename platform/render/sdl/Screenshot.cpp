/*
 * Turns frames into PNG data, which is either written to a file or handed to the app as a picture.
 * The pixels come from the surface a HeadlessCanvas draws into, or from a copy read back from a
 * renderer already in use. Both ways share one encoder that fills a byte vector in memory. The
 * screenshot functions return an error text, while the picture functions report failure to the
 * app.
 */
#include "platform/render/sdl/Screenshot.hpp"

#include <SDL_image.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/app/App.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/sdl/FrameDrawer.hpp"

namespace cc {

namespace {

// The encoder writes into memory and the file is written by us: a full disk
// then shows up as a failed write, which the encoder's own file output hides.
size_t appendBytes(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size * count);
    // SDL expects the number of objects written, not of bytes; a smaller number would count as a
    // failed write.
    return count;
}

// SdlDeleter would call SDL_RWclose, which goes through a close callback that encodePng doesn't
// set; SDL_FreeRW only releases the struct.
struct RwDeleter {
    void operator()(SDL_RWops* rw) const { SDL_FreeRW(rw); }
};

std::string encodePng(SDL_Surface& surface, std::vector<unsigned char>& bytes) {
    bytes.clear();
    const std::unique_ptr<SDL_RWops, RwDeleter> rw(SDL_AllocRW());
    if (!rw) return std::string("cannot encode a picture: ") + SDL_GetError();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = appendBytes;
    rw->hidden.unknown.data1 = &bytes;
    // The 0 leaves the stream open, so that `rw` alone releases it.
    if (IMG_SavePNG_RW(&surface, rw.get(), 0) != 0)
        return std::string("cannot encode a picture: ") + IMG_GetError();
    return {};
}

std::string writePng(SDL_Surface& surface, const std::string& path) {
    if (path.empty()) return "no file name given";
    std::vector<unsigned char> bytes;
    // Encoded before the file is opened: a failed encode leaves an existing file as it was, since
    // opening truncates it.
    if (std::string error = encodePng(surface, bytes); !error.empty()) return path + ": " + error;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the one check below covers opening, writing and
    // the last flush.
    out.close();
    if (!out) return "cannot write " + path + ": " + std::strerror(errno);
    return {};
}

SurfacePtr readBack(SDL_Renderer& renderer, std::string& error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(&renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = std::string("cannot read the renderer's size: ") + SDL_GetError();
        return {};
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = std::string("cannot make a surface: ") + SDL_GetError();
        return {};
    }
    if (SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                             surface->pitch) != 0) {
        error = std::string("cannot read the frame back: ") + SDL_GetError();
        return {};
    }
    return surface;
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
    // The drawer is made last, so a null one also means that an earlier attempt stopped halfway,
    // and everything is made again.
    if (m_drawer && size.x == m_size.x && size.y == m_size.y) return {};
    const int w = static_cast<int>(std::lround(size.x));
    const int h = static_cast<int>(std::lround(size.y));
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384)
        return "the screen size " + std::to_string(w) + "x" + std::to_string(h) +
               " cannot be drawn";
    // Released from the top down: the drawer uses the renderer, and the renderer draws into the
    // surface replaced next.
    m_drawer.reset();
    m_renderer.reset();
    m_surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!m_surface) return std::string("cannot make a surface: ") + SDL_GetError();
    m_renderer.reset(SDL_CreateSoftwareRenderer(m_surface.get()));
    if (!m_renderer) return std::string("cannot make a software renderer: ") + SDL_GetError();
    m_drawer = std::make_unique<FrameDrawer>(m_core, *m_renderer);
    // A setup given once a drawer exists has no effect until a size change makes the next one.
    if (m_setup) m_setup(*m_drawer);
    // Kept unrounded: going from 1280 to 1280.4 makes a new canvas, though both round to 1280
    // pixels.
    m_size = size;
    return {};
}

std::string HeadlessCanvas::render() {
    if (std::string error = prepare(); !error.empty()) return error;
    m_drawer->draw();
    // SDL may queue drawing commands; they must reach the surface before its pixels are read
    // directly.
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
    std::string error;
    const SurfacePtr surface = readBack(renderer, error);
    return surface ? writePng(*surface, path) : error;
}

void keepPicture(App& app, SDL_Surface& frame, Rect area) {
    const SDL_Rect part{
        static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
        static_cast<int>(std::lround(area.width)), static_cast<int>(std::lround(area.height))};
    const SDL_Rect whole{0, 0, frame.w, frame.h};
    SDL_Rect inside{};
    // In an 800x600 frame, an area of 200x200 at (700, 500) is clipped to 100x100; one at (900, 0)
    // misses the frame and gives all of it.
    if (!SDL_IntersectRect(&part, &whole, &inside)) inside = whole;
    // Doesn't own what it points to: `cropped` is declared out here to outlive the encoding.
    SDL_Surface* picture = &frame;
    SurfacePtr cropped;
    if (!SDL_RectEquals(&inside, &whole)) {
        cropped.reset(
            SDL_CreateRGBSurfaceWithFormat(0, inside.w, inside.h, 32, SDL_PIXELFORMAT_RGBA32));
        if (!cropped)
            return app.pictureFailed(std::string("cannot make a surface: ") + SDL_GetError());
        // A copy, not a blend: the picture has the frame's pixels exactly.
        SDL_BlendMode before = SDL_BLENDMODE_NONE;
        SDL_GetSurfaceBlendMode(&frame, &before);
        SDL_SetSurfaceBlendMode(&frame, SDL_BLENDMODE_NONE);
        const int copied = SDL_BlitSurface(&frame, &inside, cropped.get(), nullptr);
        // Restored before the result is checked, so the caller's frame keeps its blend mode even
        // when the copy fails.
        SDL_SetSurfaceBlendMode(&frame, before);
        if (copied != 0)
            return app.pictureFailed(std::string("cannot cut the picture out: ") + SDL_GetError());
        picture = cropped.get();
    }
    std::vector<unsigned char> png;
    if (std::string error = encodePng(*picture, png); !error.empty())
        return app.pictureFailed(error);
    app.keepPicture(png);
}

void keepRendererPicture(App& app, SDL_Renderer& renderer, Rect area) {
    std::string error;
    const SurfacePtr surface = readBack(renderer, error);
    if (!surface) return app.pictureFailed(error);
    keepPicture(app, *surface, area);
}

void HeadlessCanvas::keepPicture(App& app, Rect area) {
    if (std::string error = render(); !error.empty()) return app.pictureFailed(error);
    // Qualified because the member of the same name hides the free function here.
    cc::keepPicture(app, *m_surface, area);
}

}  // namespace cc
