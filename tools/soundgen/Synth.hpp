#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundgen/Signal.hpp"

namespace soundgen {

// A repeatable noise source: the same seed gives the same sound on every build.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : m_state(seed ? seed : 1u) {}
    // Uniform in -1..1.
    [[nodiscard]] float next();
    // Uniform in lo..hi.
    [[nodiscard]] double between(double lo, double hi);

private:
    std::uint32_t m_state;
};

struct Partial {
    double ratio = 1;  // of the fundamental
    double amplitude = 1;
    double decay = 1;  // multiplies the timbre's decay: upper partials die sooner
};

// How a struck or plucked note sounds: its partials and its envelope.
struct Timbre {
    std::vector<Partial> partials{{1, 1, 1}};
    double attack = 0.005;  // seconds to full level
    double decay = 0.5;     // exponential time constant, seconds
    double release = 0.03;  // fade at the note's end, so no note ends in a click
    double vibratoHz = 0;
    double vibratoDepth = 0;  // fraction of the frequency
};

[[nodiscard]] double midiToHz(double midi);

// A note of `seconds` at `hz`.
[[nodiscard]] Signal note(const Timbre& timbre, double hz, double seconds);

// A sine whose frequency glides exponentially from `fromHz` to `toHz`.
[[nodiscard]] Signal glide(double fromHz, double toHz, double seconds);

[[nodiscard]] Signal noise(double seconds, Rng& rng);

// Shapes: a linear attack, then an exponential decay with time constant `decay`.
void envelope(Signal& signal, double attack, double decay);
void fadeIn(Signal& signal, double seconds);
void fadeOut(Signal& signal, double seconds);

// Simple filters (one-pole low and high pass, a resonant band pass).
void lowPass(Signal& signal, double cutoffHz);
void highPass(Signal& signal, double cutoffHz);
void bandPass(Signal& signal, double centreHz, double q);

}  // namespace soundgen
