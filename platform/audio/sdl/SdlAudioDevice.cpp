#include "platform/audio/sdl/SdlAudioDevice.hpp"

#include <cstddef>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/sdl/MixerLibrary.hpp"
#include "platform/audio/sdl/QuietSoundLibrary.hpp"

namespace cc {

namespace {
// About 23 ms at 44.1 kHz: short enough that a tap and its sound feel as one.
constexpr int kChunkFrames = 1024;

void SDLCALL limitMix(void* limiter, Uint8* stream, int bytes) {
    static_cast<PeakLimiter*>(limiter)->process(reinterpret_cast<float*>(stream),
                                                static_cast<std::size_t>(bytes) / sizeof(float));
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::string& error) {
    if (!mixerLibrary(&error)) return nullptr;
    quietSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (sdlMixer().OpenAudio(kFrequency, AUDIO_F32SYS, kChannels, kChunkFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The frequency and the channels may be what the device has rather than
    // what was asked; the limiter reads floats, which the mixer keeps to.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (sdlMixer().QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_F32SYS) {
        error = "the mixer did not open in 32-bit float";
        sdlMixer().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlAudioDevice>(Opened{}, frequency, channels);
}

SdlAudioDevice::SdlAudioDevice(Opened, int frequency, int channels)
    : m_limiter(frequency, channels) {
    sdlMixer().SetPostMix(&limitMix, &m_limiter);
}

SdlAudioDevice::~SdlAudioDevice() {
    sdlMixer().SetPostMix(nullptr, nullptr);
    sdlMixer().HaltChannel(-1);
    sdlMixer().HaltMusic();
    sdlMixer().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace cc
