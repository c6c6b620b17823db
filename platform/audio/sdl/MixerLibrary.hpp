#pragma once

#include <SDL_mixer.h>

#include <string>

namespace cc {

// The sound mixer, loaded when the sound device is opened (on its own thread)
// rather than with the game: it brings decoders for formats the game never
// plays (MIDI with its synthesiser, tracker modules) whose loading and
// start-up would otherwise sit before the first frame, and a run without
// sound never loads it. The calls the back end makes.
struct MixerLibrary {
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_SetPostMix) SetPostMix = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&::Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&::Mix_ResumeMusic) ResumeMusic = nullptr;
};

// Loads the library once a process (from any thread); later calls return the
// same. Null when it cannot be loaded, with `error` saying why; the next call
// tries again.
[[nodiscard]] const MixerLibrary* mixerLibrary(std::string* error = nullptr);

// The loaded library, for code that runs only once the device has opened.
[[nodiscard]] const MixerLibrary& sdlMixer();

}  // namespace cc
