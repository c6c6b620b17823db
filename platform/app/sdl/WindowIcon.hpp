#pragma once

#include <memory>
#include <string>

struct SDL_Surface;

namespace cc {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The window's icon: the SVG file if it is there and loads, otherwise a
// small cookie drawn here, so a missing or broken file never stops the game.
[[nodiscard]] SurfacePtr makeWindowIcon(const std::string& svgFile);

}  // namespace cc
