/*
 * Produces the window's icon as an SDL surface. The SVG is tried first; an empty path, a missing
 * file or a failed load yields null, and a cookie is then painted pixel by pixel. Either result is
 * owned by a SurfacePtr, which frees it through SDL.
 */
#include "platform/app/sdl/WindowIcon.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace cc {

namespace {

constexpr int kIconSize = 64;

struct Chip {
    float x, y, r;
};

SurfacePtr loadSvg(const std::string& file) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SurfacePtr s(IMG_LoadSizedSVG_RW(rw, kIconSize, kIconSize));
    // The image loader leaves the stream open, so it is closed here whether or not the load
    // worked.
    SDL_RWclose(rw);
    return s;
}

// A golden cookie with chocolate chips, anti-aliased at its rim.
SurfacePtr drawCookie() {
    SurfacePtr s(
        SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    const Chip chips[] = {{24, 22, 5}, {40, 27, 4.5f}, {27, 40, 4.5f}, {42, 42, 5}, {33, 31, 3}};
    const float c = kIconSize / 2.0f, radius = kIconSize / 2.0f - 3;
    auto* pixels = static_cast<Uint32*>(s->pixels);
    const int pitch = s->pitch / 4;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = std::hypot(px - c, py - c);
            // With a radius of 29, alpha is 1 up to a distance of 28.5, 0.5 at 29 and 0 from 29.5
            // on, which softens the edge over one pixel.
            const float alpha = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            Uint8 r = 214, g = 160, b = 88;
            if (d > radius - 3) r = 176, g = 118, b = 58;  // the baked rim
            for (const Chip& chip : chips)
                if (std::hypot(px - chip.x, py - chip.y) < chip.r) r = 92, g = 52, b = 30;
            pixels[y * pitch + x] =
                SDL_MapRGBA(s->format, r, g, b, static_cast<Uint8>(std::lround(alpha * 255)));
        }
    return s;
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

SurfacePtr makeWindowIcon(const std::string& svgFile) {
    if (SurfacePtr s = loadSvg(svgFile)) return s;
    return drawCookie();
}

}  // namespace cc
