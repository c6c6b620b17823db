#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/sdl/MixChunk.hpp"
#include "platform/audio/sdl/SdlAudioDevice.hpp"

namespace cc {

class Core;

// Sound through SDL_mixer. Each engine channel that plays holds a mixer
// channel of its own (more are allocated when all are busy, and a finished
// one is reused), so stopping a source never cuts another. Clips are
// `<name>.ogg` files (Ogg Vorbis; or `.wav`) in the sounds directory,
// decoded once and cached; a clip that cannot be loaded logs one error line,
// once, and plays nothing. Music is streamed from its file, one piece at a
// time, never decoded whole.
class SdlMixerBackend : public AudioBackend {
public:
    SdlMixerBackend(Core& core, std::unique_ptr<SdlAudioDevice> device, std::string soundsDir);
    ~SdlMixerBackend() override;

    void play(AudioChannel channel, const AudioPlay& sound) override;
    void stop(AudioChannel channel) override;
    [[nodiscard]] bool isPlaying(AudioChannel channel) const override;
    void setMasterVolume(float volume) override;
    void setMuted(AudioGroup group, bool muted) override;
    void setPaused(bool paused) override;

    // The mixer channel that plays the engine channel, or -1 (for tests).
    [[nodiscard]] int mixerChannel(AudioChannel channel) const;
    // The channel whose music streams now, or 0 (for tests).
    [[nodiscard]] AudioChannel musicChannel() const { return m_musicChannel; }
    [[nodiscard]] const std::string& soundsDirectory() const { return m_soundsDir; }

private:
    struct Voice {
        AudioChannel owner = 0;  // 0: free
        float volume = 1;        // the source's, before master and mute
    };

    [[nodiscard]] Mix_Chunk* clip(const std::string& name);
    // The clip's file, or empty after logging why there is none (once a clip).
    [[nodiscard]] std::string clipPath(const std::string& name);
    void playMusic(AudioChannel channel, const AudioPlay& sound);
    void stopMusic();
    void applyMusicVolume() const;
    [[nodiscard]] bool muted(AudioGroup group) const {
        return m_muted[static_cast<std::size_t>(group)];
    }
    [[nodiscard]] int claimMixerChannel(AudioChannel channel);
    void release(AudioChannel channel);
    void applyVolume(int mixerChannel) const;

    Core& m_core;
    std::unique_ptr<SdlAudioDevice> m_device;  // declared first: closes after the clips are freed
    std::string m_soundsDir;
    std::unordered_map<std::string, MixChunk> m_clips;
    std::unordered_set<std::string> m_failedClips;
    std::unordered_map<AudioChannel, int> m_mixerChannels;
    std::vector<Voice> m_voices;  // by mixer channel
    MixMusic m_music;
    std::string m_musicClip;
    AudioChannel m_musicChannel = 0;
    float m_musicVolume = 1;
    float m_masterVolume = 1;
    std::array<bool, 2> m_muted{};  // by group
};

// The line logged when no device opens.
inline constexpr std::string_view kNoAudioDeviceLine = "no audio device; the game runs silently";

// Opens the sound device and a mixer back end over it. When no device opens
// (no sound hardware, a server without audio) it logs kNoAudioDeviceLine and
// returns null, so the caller keeps the silent back end.
[[nodiscard]] std::unique_ptr<AudioBackend> openSdlAudio(Core& core, const std::string& soundsDir);

}  // namespace cc
