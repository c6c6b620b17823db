#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace cc {

// Pictures as QOI ("quite OK image") files: lossless like PNG and as small
// for flat vector art, but read back four to five times faster, which is what
// a raster cache is for. SDL_image reads them; this writes them.
[[nodiscard]] std::vector<std::uint8_t> encodeQoi(SDL_Surface& picture);

// False when the picture cannot be converted or the file not written.
[[nodiscard]] bool saveQoi(SDL_Surface& picture, const std::string& path);

}  // namespace cc
