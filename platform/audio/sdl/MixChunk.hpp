#pragma once

#include <memory>

#include <SDL_mixer.h>

#include "platform/audio/sdl/MixerLibrary.hpp"

namespace cc {

struct MixChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { sdlMixer().FreeChunk(chunk); }
};

// A decoded clip; freeing it halts every channel that plays it.
using MixChunk = std::unique_ptr<Mix_Chunk, MixChunkDeleter>;

struct MixMusicDeleter {
    void operator()(Mix_Music* music) const { sdlMixer().FreeMusic(music); }
};

// A clip streamed from its file as it plays; freeing it halts it.
using MixMusic = std::unique_ptr<Mix_Music, MixMusicDeleter>;

}  // namespace cc
