#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace cc {

// Owning handles for SDL objects: every SDL handle the back end keeps lives
// in one of these, so nothing leaks on an early return or an exception.
struct SdlDeleter {
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
    void operator()(SDL_RWops* p) const { SDL_RWclose(p); }
};

using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;
using RWopsPtr = std::unique_ptr<SDL_RWops, SdlDeleter>;

}  // namespace cc
