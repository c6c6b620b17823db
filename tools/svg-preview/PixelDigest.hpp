#pragma once

#include <cstdint>

#include <SDL.h>

namespace svgpreview {

// A fingerprint of a raster's size and pixels, row padding left out: two
// rasterisations of one sprite that differ in any pixel differ here.
[[nodiscard]] std::uint64_t pixelDigest(SDL_Surface& surface);

}  // namespace svgpreview
