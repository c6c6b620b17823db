#pragma once

#include <cstdint>
#include <string>

namespace cc {

// One playing voice. Every audio source owns a channel of its own, so that
// stopping one source never cuts another one's sound. 0 names no channel.
using AudioChannel = std::uint32_t;

struct AudioPlay {
    std::string clip;    // a sound asset name
    std::string source;  // the name of the scene object that plays it (for logs and tests)
    float volume = 1;    // 0..1, before the master volume
    bool loop = false;
};

// Where sound goes: a device (the SDL back end) or nowhere (headless runs).
// Master volume and mute apply to every channel, playing or not; a muted
// channel still plays, silently, so game logic that waits for a sound to end
// behaves the same with sound off.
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
    virtual void setMuted(bool muted) = 0;
};

}  // namespace cc
