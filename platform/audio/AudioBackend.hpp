#pragma once

#include <cstdint>
#include <string>

namespace cc {

// One playing voice. Every audio source owns a channel of its own, so that
// stopping one source never cuts another one's sound. 0 names no channel.
using AudioChannel = std::uint32_t;

// Music and the other sounds are switched on and off apart; music is
// streamed from its file rather than held decoded.
enum class AudioGroup : std::uint8_t { Effects, Music };

struct AudioPlay {
    std::string clip;    // a sound asset name
    std::string source;  // the name of the scene object that plays it (for logs and tests)
    float volume = 1;    // 0..1, before the master volume
    bool loop = false;
    AudioGroup group = AudioGroup::Effects;
};

// Where sound goes: a device (the SDL back end) or nowhere (headless runs).
// Master volume and each group's mute apply to every channel, playing or
// not; a muted channel still plays, silently, so game logic that waits for a
// sound to end behaves the same with sound off.
class AudioBackend {
public:
    AudioBackend() = default;
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // Starts the clip from its beginning, replacing what the channel played.
    virtual void play(AudioChannel channel, const AudioPlay& sound) = 0;
    virtual void stop(AudioChannel channel) = 0;
    // False once a non-looping clip has reached its end.
    [[nodiscard]] virtual bool isPlaying(AudioChannel channel) const = 0;
    virtual void setMasterVolume(float volume) = 0;
    virtual void setMuted(AudioGroup group, bool muted) = 0;
    // Holds every sound where it is (the window is minimised), or lets them go on.
    virtual void setPaused(bool paused) = 0;
    // Work a back end does on the main loop, once a frame.
    virtual void update() {}
};

}  // namespace cc
