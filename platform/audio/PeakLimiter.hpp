#pragma once

#include <cstddef>

namespace cc {

// Holds the mixed output under a ceiling just below full scale. Effects that
// overlap add up past full scale; cutting each sample there would crackle, so
// the gain drops at once to what the loudest frame needs and comes back slowly,
// which is heard as the mix briefly getting quieter, not as distortion. Without
// look-ahead the drop starts on the very frame that is too loud, so nothing
// waits for it. A signal that never reaches the ceiling passes bit for bit.
class PeakLimiter {
public:
    // -1 dBFS: over a lone effect's -3, under what a device's own
    // conversion could round past full scale.
    static constexpr float kCeiling = 0.891f;
    // The cut shrinks by e every 0.25 s (3 dB is under 0.1 dB within a
    // second): slow enough not to pump with the beat, quick enough that a
    // quiet sound after a crowd of loud ones is not lost.
    static constexpr float kReleaseSeconds = 0.25f;

    PeakLimiter(int frequency, int channels);

    // Interleaved frames, in place.
    void process(float* samples, std::size_t sampleCount);

    // 1 when nothing is held down (for tests).
    [[nodiscard]] float gain() const { return 1 - m_cut; }

private:
    int m_channels;
    // The gain is kept as how far under 1 it is: close to 1 a float has too
    // few steps for the slow way back, and it would stop short.
    float m_cut = 0;
    float m_cutKeptPerFrame;
};

}  // namespace cc
