#pragma once

#include <memory>

#include "platform/audio/AudioBackend.hpp"

namespace cc {

class Core;
class SilentAudioBackend;
class TypeRegistry;

// The engine's sound: the active back end (silent until a device back end is
// set), the master volume, the mute of everything (a run without sound), the
// player's two switches (music, the other sounds), pausing while the game is
// out of sight, and the channels handed to audio sources.
class Audio {
public:
    explicit Audio(Core& core);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    [[nodiscard]] AudioBackend& backend() { return *m_backend; }
    // Replaces the back end; what the old one played ends with it. The new one
    // gets the current volume and mute. Null puts a silent back end back.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // The active back end if it is the silent one (tests read its records).
    [[nodiscard]] SilentAudioBackend* silent();

    // A channel no other source uses.
    [[nodiscard]] AudioChannel openChannel() { return ++m_lastChannel; }

    [[nodiscard]] bool muted() const { return m_muted; }
    void setMuted(bool muted);
    [[nodiscard]] bool musicOn() const { return m_musicOn; }
    void setMusicOn(bool on);
    [[nodiscard]] bool soundsOn() const { return m_soundsOn; }
    void setSoundsOn(bool on);
    [[nodiscard]] bool paused() const { return m_paused; }
    void setPaused(bool paused);
    // The back end's main-loop work; the engine calls it once a frame.
    void update() { m_backend->update(); }
    [[nodiscard]] float volume() const { return m_volume; }
    // Clamped to 0..1; a value that is not a number is refused with an error line.
    void setVolume(float volume);

private:
    void applyMutes();

    Core& m_core;
    std::unique_ptr<AudioBackend> m_backend;
    AudioChannel m_lastChannel = 0;
    float m_volume = 1;
    bool m_muted = false;
    bool m_musicOn = true;
    bool m_soundsOn = true;
    bool m_paused = false;
};

void registerAudioTypes(TypeRegistry& registry);

}  // namespace cc
