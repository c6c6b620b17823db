#pragma once

#include <memory>
#include <string>

namespace cc {

// The open sound device: SDL's audio subsystem and the mixer, 44.1 kHz
// stereo. Closing it ends every sound, so it must outlive the clips. It may
// be opened on another thread than the one that uses it.
class SdlAudioDevice {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;

    // Null when no device opens; `error` then says why.
    [[nodiscard]] static std::unique_ptr<SdlAudioDevice> open(std::string& error);

private:
    struct Opened {
        explicit Opened() = default;
    };

public:
    // Only open() makes one: it owns what open() acquired.
    explicit SdlAudioDevice(Opened) {}
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
};

}  // namespace cc
