/*
 * Opens the SDL_mixer shared library on first use and keeps a table of its functions, looked up by
 * name. One static LoadedMixer owns both the handle and the table, so the pointers stay valid
 * until the process ends. mixerLibrary() reports a failed load as null with a message, while
 * sdlMixer() lets the exception through.
 */
#include "platform/audio/sdl/MixerLibrary.hpp"

#include <dlfcn.h>

#include <mutex>
#include <stdexcept>

namespace cc {

namespace {

// The loaded library, never unloaded: what it and its decoders keep stays
// reachable for the leak checker, and nothing is gained by unmapping it as
// the process ends.
class LoadedMixer {
public:
    // RTLD_NOW resolves the library's own symbols here, so an unresolved one fails the load and
    // not a later call.
    LoadedMixer() : m_handle(dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL)) {
        if (!m_handle) throw std::runtime_error(dlerror());
        try {
            bind(m_calls.OpenAudio, "Mix_OpenAudio");
            bind(m_calls.CloseAudio, "Mix_CloseAudio");
            bind(m_calls.AllocateChannels, "Mix_AllocateChannels");
            bind(m_calls.LoadWAV_RW, "Mix_LoadWAV_RW");
            bind(m_calls.FreeChunk, "Mix_FreeChunk");
            bind(m_calls.PlayChannel, "Mix_PlayChannel");
            bind(m_calls.HaltChannel, "Mix_HaltChannel");
            bind(m_calls.Playing, "Mix_Playing");
            bind(m_calls.Volume, "Mix_Volume");
            bind(m_calls.Pause, "Mix_Pause");
            bind(m_calls.Resume, "Mix_Resume");
            bind(m_calls.LoadMUS, "Mix_LoadMUS");
            bind(m_calls.FreeMusic, "Mix_FreeMusic");
            bind(m_calls.PlayMusic, "Mix_PlayMusic");
            bind(m_calls.HaltMusic, "Mix_HaltMusic");
            bind(m_calls.PlayingMusic, "Mix_PlayingMusic");
            bind(m_calls.VolumeMusic, "Mix_VolumeMusic");
            bind(m_calls.PauseMusic, "Mix_PauseMusic");
            bind(m_calls.ResumeMusic, "Mix_ResumeMusic");
        } catch (...) {
            // A constructor that throws gets no destructor call, so the handle is closed here;
            // otherwise each failed attempt would leave the library open.
            dlclose(m_handle);
            throw;
        }
    }
    LoadedMixer(const LoadedMixer&) = delete;
    LoadedMixer& operator=(const LoadedMixer&) = delete;

    [[nodiscard]] const MixerLibrary& calls() const { return m_calls; }

private:
    template <typename Function>
    void bind(Function& slot, const char* name) {
        slot = reinterpret_cast<Function>(dlsym(m_handle, name));
        // One missing function fails the whole load, so no caller gets a table with an empty slot
        // among the bound calls.
        if (!slot) throw std::runtime_error(std::string("it has no ") + name);
    }

    void* m_handle;
    MixerLibrary m_calls;
};

const LoadedMixer& loaded() {
    // A throwing constructor leaves this uninitialised, and the next call tries the load again.
    static const LoadedMixer library;
    return library;
}

}  // namespace

const MixerLibrary* mixerLibrary(std::string* error) {
    try {
        return &loaded().calls();
    } catch (const std::exception& e) {
        // `error` may be null when the caller wants no reason; on success it is left untouched.
        if (error) *error = std::string("the sound mixer cannot be loaded: ") + e.what();
        return nullptr;
    }
}

const MixerLibrary& sdlMixer() {
    return loaded().calls();
}

}  // namespace cc
