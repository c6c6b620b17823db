// A page cannot load libraries while it runs: the mixer is linked in and
// its calls are taken directly.
#include "platform/audio/sdl/MixerLibrary.hpp"

namespace cc {

namespace {

MixerLibrary linked() {
    MixerLibrary m;
    m.OpenAudio = &::Mix_OpenAudio;
    m.CloseAudio = &::Mix_CloseAudio;
    m.QuerySpec = &::Mix_QuerySpec;
    m.SetPostMix = &::Mix_SetPostMix;
    m.AllocateChannels = &::Mix_AllocateChannels;
    m.LoadWAV_RW = &::Mix_LoadWAV_RW;
    m.FreeChunk = &::Mix_FreeChunk;
    m.PlayChannel = &::Mix_PlayChannel;
    m.HaltChannel = &::Mix_HaltChannel;
    m.Playing = &::Mix_Playing;
    m.Volume = &::Mix_Volume;
    m.Pause = &::Mix_Pause;
    m.Resume = &::Mix_Resume;
    m.LoadMUS = &::Mix_LoadMUS;
    m.FreeMusic = &::Mix_FreeMusic;
    m.PlayMusic = &::Mix_PlayMusic;
    m.HaltMusic = &::Mix_HaltMusic;
    m.PlayingMusic = &::Mix_PlayingMusic;
    m.VolumeMusic = &::Mix_VolumeMusic;
    m.PauseMusic = &::Mix_PauseMusic;
    m.ResumeMusic = &::Mix_ResumeMusic;
    return m;
}

}  // namespace

const MixerLibrary* mixerLibrary(std::string*) {
    return &sdlMixer();
}

const MixerLibrary& sdlMixer() {
    static const MixerLibrary calls = linked();
    return calls;
}

}  // namespace cc
