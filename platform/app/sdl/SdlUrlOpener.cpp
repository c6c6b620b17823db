/*
 * Passes a URL to SDL; SDL's 0 for success becomes true.
 */
#include "platform/app/sdl/SdlUrlOpener.hpp"

#include <SDL.h>

namespace cc {

bool SdlUrlOpener::open(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace cc
