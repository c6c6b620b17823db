#include "platform/audio/sdl/SoundsDirectory.hpp"

#include <SDL.h>

namespace cc {

std::string defaultSoundsDirectory() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return "sounds";
    std::string dir = std::string(base) + "sounds";  // the base path ends with a separator
    SDL_free(base);
    return dir;
}

}  // namespace cc
