#pragma once

#include <array>
#include <cstddef>
#include <future>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/audio/sdl/SdlAudioDevice.hpp"
#include "platform/audio/sdl/SdlMixerBackend.hpp"

namespace cc {

class Core;

// The mixer, reached while its device opens on a thread of its own: finding
// the device (or finding there is none, which takes SDL a tenth of a second)
// never holds up the first frame. Until the device is there the sounds play
// silently, on time; once it is, in the first frame after, the music and
// other looping sounds still going carry on through it. Without a device it
// stays silent and logs kNoAudioDeviceLine.
class AsyncMixerBackend : public AudioBackend {
public:
    AsyncMixerBackend(Core& core, std::string soundsDir);
    ~AsyncMixerBackend() override;

    void play(AudioChannel channel, const AudioPlay& sound) override;
    void stop(AudioChannel channel) override;
    [[nodiscard]] bool isPlaying(AudioChannel channel) const override;
    void setMasterVolume(float volume) override;
    void setMuted(AudioGroup group, bool muted) override;
    void setPaused(bool paused) override;
    // Takes the device over once it has opened.
    void update() override;

    // Waits for the opening to end and takes its outcome (for tests).
    void finishOpening();
    // The mixer once the device has been taken over, else null.
    [[nodiscard]] SdlMixerBackend* mixer() { return m_mixer.get(); }
    [[nodiscard]] bool opening() const { return m_opening.valid(); }

private:
    struct Opening {
        std::unique_ptr<SdlAudioDevice> device;
        std::string error;
    };
    [[nodiscard]] AudioBackend& active() const;
    void takeOver();

    Core& m_core;
    std::string m_soundsDir;
    mutable SilentAudioBackend m_silent;
    std::map<AudioChannel, AudioPlay> m_loops;  // to carry over to the device, in order
    float m_masterVolume = 1;
    std::array<bool, 2> m_muted{};
    bool m_paused = false;
    std::unique_ptr<SdlMixerBackend> m_mixer;
    std::future<Opening> m_opening;  // last: its end waits for the thread
};

}  // namespace cc
