/*
 * Fills a table of SDL_mixer calls by looking each one up by name in the shared library at run
 * time. The table is built on first use and shared by both access functions. mixerLibrary() turns
 * a failed load into null and a message, so it suits the first call; sdlMixer() returns the same
 * table but lets the exception out.
 */
#include "platform/audio/sdl/MixerLibrary.hpp"

#include <stdexcept>

#include "platform/core/LoadedLibrary.hpp"

namespace cc {

namespace {

MixerLibrary load() {
    LoadedLibrary library("libSDL2_mixer-2.0.so.0");
    MixerLibrary m;
    library.bind(m.OpenAudio, "Mix_OpenAudio");
    library.bind(m.CloseAudio, "Mix_CloseAudio");
    library.bind(m.QuerySpec, "Mix_QuerySpec");
    library.bind(m.SetPostMix, "Mix_SetPostMix");
    library.bind(m.AllocateChannels, "Mix_AllocateChannels");
    library.bind(m.LoadWAV_RW, "Mix_LoadWAV_RW");
    library.bind(m.FreeChunk, "Mix_FreeChunk");
    library.bind(m.PlayChannel, "Mix_PlayChannel");
    library.bind(m.HaltChannel, "Mix_HaltChannel");
    library.bind(m.Playing, "Mix_Playing");
    library.bind(m.Volume, "Mix_Volume");
    library.bind(m.Pause, "Mix_Pause");
    library.bind(m.Resume, "Mix_Resume");
    library.bind(m.LoadMUS, "Mix_LoadMUS");
    library.bind(m.FreeMusic, "Mix_FreeMusic");
    library.bind(m.PlayMusic, "Mix_PlayMusic");
    library.bind(m.HaltMusic, "Mix_HaltMusic");
    library.bind(m.PlayingMusic, "Mix_PlayingMusic");
    library.bind(m.VolumeMusic, "Mix_VolumeMusic");
    library.bind(m.PauseMusic, "Mix_PauseMusic");
    library.bind(m.ResumeMusic, "Mix_ResumeMusic");
    return m;
}

const MixerLibrary& loaded() {
    // Initialised once, even when several threads arrive together. If load() throws, nothing is
    // kept and the next call tries again.
    static const MixerLibrary calls = load();
    return calls;
}

}  // namespace

const MixerLibrary* mixerLibrary(std::string* error) {
    try {
        return &loaded();
    } catch (const std::exception& e) {
        if (error) *error = std::string("the sound mixer cannot be loaded: ") + e.what();
        return nullptr;
    }
}

const MixerLibrary& sdlMixer() {
    return loaded();
}

}  // namespace cc
