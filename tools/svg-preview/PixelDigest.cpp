/*
 * Hashes a surface's width and height, then its pixel rows from top to bottom, into one running
 * 64-bit value.
 */
#include "tools/svg-preview/PixelDigest.hpp"

#include <stdexcept>
#include <string>

namespace svgpreview {

namespace {

// FNV-1a: the same value on every run and machine, unlike std::hash.
std::uint64_t mix(std::uint64_t h, const Uint8* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

std::uint64_t pixelDigest(SDL_Surface& surface) {
    if (SDL_LockSurface(&surface) != 0)
        throw std::runtime_error(std::string("cannot read a raster: ") + SDL_GetError());
    // The size goes in first, so 2 x 8 and 4 x 4 rasters holding the same run of bytes do not
    // start alike.
    const int size[2] = {surface.w, surface.h};
    std::uint64_t h =
        mix(14695981039346656037ull, reinterpret_cast<const Uint8*>(size), sizeof size);
    // Rows start pitch bytes apart, which may exceed this length, so each is hashed on its own.
    const auto rowBytes = static_cast<std::size_t>(surface.w) * surface.format->BytesPerPixel;
    for (int y = 0; y < surface.h; ++y)
        h = mix(h,
                static_cast<const Uint8*>(surface.pixels) +
                    static_cast<std::ptrdiff_t>(y) * surface.pitch,
                rowBytes);
    SDL_UnlockSurface(&surface);
    return h;
}

}  // namespace svgpreview
