/*
 * Chooses where clips are read from: the installed directory if it exists, else "sounds" beside
 * the program.
 */
#include "platform/audio/sdl/SoundsDirectory.hpp"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "platform/core/DataDirectory.hpp"

namespace cc {

std::string defaultSoundsDirectory() {
    char* base = SDL_GetBasePath();
    // Without a base path the name is relative to the working directory.
    if (base == nullptr) return "sounds";
    std::string dir = std::string(base) + "sounds";  // the base path ends with a separator
    SDL_free(base);
    return dir;
}

std::string soundsDirectory(const DataDirectory& data) {
    const std::string installed = data.sounds();
    std::error_code ec;
    // With ec, a failed lookup counts as no directory instead of throwing.
    if (std::filesystem::is_directory(installed, ec)) return installed;
    return defaultSoundsDirectory();
}

}  // namespace cc
