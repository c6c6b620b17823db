#include "platform/audio/sdl/ClipLengths.hpp"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/core/Log.hpp"

namespace cc {

int learnClipLengths(SilentAudioBackend& silent, const std::string& soundsDir, Log& log) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(soundsDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".wav") files.push_back(it->path());
    if (ec) {
        log.error("audio: cannot list sounds in \"" + soundsDir + "\": " + ec.message());
        return 0;
    }
    std::sort(files.begin(), files.end());  // the same order, and the same log, every run
    int learned = 0;
    for (const fs::path& file : files) {
        SDL_AudioSpec spec;
        Uint8* data = nullptr;
        Uint32 bytes = 0;
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &spec, &data, &bytes) == nullptr) {
            log.error("audio: cannot read the length of \"" + file.string() +
                      "\": " + SDL_GetError());
            continue;
        }
        SDL_FreeWAV(data);
        const double frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8.0 * spec.channels;
        if (spec.freq <= 0 || frameBytes <= 0) continue;
        const double seconds = bytes / frameBytes / spec.freq;
        // Scene files may name a clip with or without its extension.
        silent.setClipLength(file.stem().string(), seconds);
        silent.setClipLength(file.filename().string(), seconds);
        ++learned;
    }
    return learned;
}

}  // namespace cc
