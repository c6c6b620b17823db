#pragma once

#include <memory>
#include <string>

#include "platform/audio/PeakLimiter.hpp"

namespace cc {

// The open sound device: SDL's audio subsystem and the mixer, 44.1 kHz
// stereo. Closing it ends every sound, so it must outlive the clips. It may
// be opened on another thread than the one that uses it.
//
// The mixer adds its channels up in floating point, where a sum past full
// scale is kept rather than cut, and the limiter brings the finished mix
// back under full scale once, on the mixer's thread.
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
    SdlAudioDevice(Opened, int frequency, int channels);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

private:
    PeakLimiter m_limiter;  // only the mixer's thread touches it
};

}  // namespace cc
