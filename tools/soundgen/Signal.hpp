#pragma once

#include <cstddef>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Mono samples in -1..1 at kRate.
using Signal = std::vector<float>;

struct Stereo {
    Signal left;
    Signal right;
};

[[nodiscard]] inline std::size_t samples(double seconds) {
    return static_cast<std::size_t>(seconds * kRate + 0.5);
}

// Adds `src` times `gain` into `dst` from `atSeconds` on, growing `dst`.
void mixInto(Signal& dst, const Signal& src, double atSeconds, float gain = 1);

// Scales so that the loudest sample sits at `peakDb` dBFS (a silent signal stays silent).
void normalisePeak(Signal& signal, double peakDb);
void normalisePeak(Stereo& sound, double peakDb);

[[nodiscard]] double dbToGain(double db);

}  // namespace soundgen
