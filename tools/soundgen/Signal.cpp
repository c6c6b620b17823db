/*
 * Mixes signals at a time offset and scales mono or stereo sounds to a chosen peak.
 */
#include "tools/soundgen/Signal.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

void mixInto(Signal& dst, const Signal& src, double atSeconds, float gain) {
    const std::size_t at = samples(atSeconds);
    // New room is filled with silence, so the loop can simply add. src must not be dst itself, as
    // resizing would change both.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

namespace {
float peakOf(const Signal& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}
void scale(Signal& s, float gain) {
    for (float& v : s) v *= gain;
}
}  // namespace

// Decibels of amplitude, hence 20: -6 gives about 0.5.
double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

void normalisePeak(Signal& signal, double peakDb) {
    const float peak = peakOf(signal);
    if (peak > 0) scale(signal, static_cast<float>(dbToGain(peakDb) / peak));
}

void normalisePeak(Stereo& sound, double peakDb) {
    // Both channels share one gain, taken from the louder, which keeps the balance between left
    // and right.
    const float peak = std::max(peakOf(sound.left), peakOf(sound.right));
    if (peak <= 0) return;
    const auto gain = static_cast<float>(dbToGain(peakDb) / peak);
    scale(sound.left, gain);
    scale(sound.right, gain);
}

}  // namespace soundgen
