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
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return failed(std::string("the picture could not be converted: ") + SDL_GetError());

    Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    const std::size_t row = std::size_t(rgba->w) * 4;
    picture.rgba.resize(row * std::size_t(rgba->h));
    if (SDL_MUSTLOCK(rgba.get()) && SDL_LockSurface(rgba.get()) != 0)
        return failed(std::string("the picture could not be read: ") + SDL_GetError());
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(picture.rgba.data() + row * std::size_t(y),
                    pixels + std::size_t(rgba->pitch) * y, row);
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return {std::move(picture), {}};
}

}  // namespace cc
