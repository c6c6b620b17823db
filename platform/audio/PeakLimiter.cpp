/*
 * Scales each interleaved frame by one gain, taken from that frame's peak and the cut left by
 * earlier frames. The cut lives on between calls, so one limiter serves one continuous stream.
 * Samples after the last whole frame are left as they are.
 */
#include "platform/audio/PeakLimiter.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace cc {

namespace {
// Within 0.001 dB of untouched.
constexpr float kHome = 0.000115f;
}  // namespace

PeakLimiter::PeakLimiter(int frequency, int channels) : m_channels(channels) {
    if (frequency <= 0 || channels <= 0)
        throw std::invalid_argument("limiter: needs a frequency and at least one channel");
    m_cutKeptPerFrame =
        static_cast<float>(std::exp(-1.0 / (kReleaseSeconds * static_cast<double>(frequency))));
}

void PeakLimiter::process(float* samples, std::size_t sampleCount) {
    const auto channels = static_cast<std::size_t>(m_channels);
    for (std::size_t frame = 0; frame + channels <= sampleCount; frame += channels) {
        float peak = 0;
        for (std::size_t c = 0; c < channels; ++c)
            peak = std::max(peak, std::fabs(samples[frame + c]));
        if (m_cut > 0) {
            m_cut *= m_cutKeptPerFrame;
            if (m_cut < kHome) m_cut = 0;
        }
        // Judged after the release, with the gain this frame would get: a peak of 1.782 sets the
        // cut to 0.5 and leaves at 0.891.
        if (peak * (1 - m_cut) > kCeiling) m_cut = 1 - kCeiling / peak;
        if (m_cut == 0) continue;
        // Every channel gets the same gain, so the sound does not move sideways.
        const float gain = 1 - m_cut;
        for (std::size_t c = 0; c < channels; ++c) samples[frame + c] *= gain;
    }
}

}  // namespace cc
