/*
 * Wraps the SDL and SDL_image calls so that a failure becomes an exception and each new surface
 * has an owner that frees it.
 */
#include "tools/svg-preview/SvgRaster.hpp"

#include <stdexcept>

#include <SDL_image.h>

namespace svgpreview {

Surface rasterise(const std::string& path, int width, int height) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    // SDL_RWclose(NULL) crashes, so a missing file stops here.
    if (!file) throw std::runtime_error(path + ": " + SDL_GetError());
    Surface image(IMG_LoadSizedSVG_RW(file, width, height));
    // Closed before the image is tested, so the throw below cannot leak the file.
    SDL_RWclose(file);
    if (!image) throw std::runtime_error(path + ": " + IMG_GetError());
    return image;
}

Surface makeCanvas(int width, int height) {
    // RGBA32 means the bytes lie in the order R, G, B, A on any host.
    Surface canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!canvas) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
    return canvas;
}

void savePng(SDL_Surface* surface, const std::string& path) {
    if (IMG_SavePNG(surface, path.c_str()) != 0)
        throw std::runtime_error(path + ": " + IMG_GetError());
}

}  // namespace svgpreview
