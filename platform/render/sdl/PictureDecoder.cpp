#include "platform/render/sdl/PictureDecoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <memory>

namespace cc {

namespace {

struct CloseRw {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using RwPtr = std::unique_ptr<SDL_RWops, CloseRw>;
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

DecodedPicture failed(std::string why) {
    return {std::nullopt, std::move(why)};
}

}  // namespace

DecodedPicture SdlPictureDecoder::decode(std::string_view bytes, const PictureHeader& header) {
    if (bytes.empty()) return failed("the picture is empty");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return failed("the picture is too large");
    // An empty buffer would give no RWops at all: checked above, and null is never closed.
    RwPtr rw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!rw) return failed(std::string("could not read the picture: ") + SDL_GetError());
    const bool png = header.kind == PictureKind::Png;
    if (!(png ? IMG_isPNG(rw.get()) : IMG_isJPG(rw.get())))
        return failed(png ? "not a PNG picture" : "not a JPEG picture");
    SurfacePtr loaded(png ? IMG_LoadPNG_RW(rw.get()) : IMG_LoadJPG_RW(rw.get()));
    if (!loaded) return failed(std::string("the picture did not decode: ") + IMG_GetError());
    // Converted straight into the picture's own pixels: no second full-size copy.
    Picture picture;
    picture.width = loaded->w;
    picture.height = loaded->h;
    picture.rgba.resize(std::size_t(loaded->w) * std::size_t(loaded->h) * 4);
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormatFrom(
        picture.rgba.data(), loaded->w, loaded->h, 32, loaded->w * 4, SDL_PIXELFORMAT_RGBA32));
    if (!target)
        return failed(std::string("the picture could not be converted: ") + SDL_GetError());
    // Copied as they are: blending onto the zeroed pixels would darken translucent ones.
    SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(loaded.get(), nullptr, target.get(), nullptr) != 0)
        return failed(std::string("the picture could not be converted: ") + SDL_GetError());
    return {std::move(picture), {}};
}

}  // namespace cc
