#pragma once

#include <memory>
#include <string>

#include <SDL.h>

namespace svgpreview {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The SVG file drawn by the same rasteriser the game uses, fitted into
// width x height (either may be 0) with its aspect kept. Throws with the
// file's name when it cannot be read or parsed.
[[nodiscard]] Surface rasterise(const std::string& path, int width, int height);

// A 32-bit RGBA surface of that size, cleared to transparent.
[[nodiscard]] Surface makeCanvas(int width, int height);

// Writes the surface as PNG; throws when it cannot.
void savePng(SDL_Surface* surface, const std::string& path);

}  // namespace svgpreview
