/*
 * Builds mono signals sample by sample and reshapes them in place. The generators return a new
 * Signal whose length comes from samples(); the envelope, fades and filters then work on a signal
 * the caller already holds, so a sound is a chain of such calls. Each filter starts from silence
 * on every call, so a sound has to be filtered whole, not in pieces. Nothing here clamps: summed
 * partials may pass 1.0.
 */
#include "tools/soundgen/Synth.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

// A zero state would stay zero for good, hence the constructor's swap of seed 0 for 1; from any
// other state the shifts never reach zero.
float Rng::next() {
    // xorshift32
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
}

double Rng::between(double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(next()) + 1.0) / 2.0;
}

double midiToHz(double midi) {
    // Twelve steps double the frequency: 69 gives 440 Hz, 81 gives 880, 57 gives 220.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

Signal note(const Timbre& timbre, double hz, double seconds) {
    Signal out(samples(seconds), 0.0f);
    // The min keeps the unsigned subtraction from wrapping; a note shorter than its release fades
    // from its first sample.
    const std::size_t releaseFrom = out.size() - std::min(out.size(), samples(timbre.release));
    for (const Partial& p : timbre.partials) {
        const double f = hz * p.ratio;
        // A partial at or above half the sample rate would fold back as a false lower tone.
        if (f >= kRate / 2.0) continue;
        const double decay = timbre.decay * p.decay;
        double phase = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double vib = 1.0 + timbre.vibratoDepth * std::sin(2 * kPi * timbre.vibratoHz * t);
            // Phase is summed step by step because the frequency moves; sin(f * vib * t) would
            // swing wider as t grows.
            phase += 2 * kPi * f * vib / kRate;
            const double level = std::exp(-t / decay) * p.amplitude;
            out[i] += static_cast<float>(std::sin(phase) * level);
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double gain = timbre.attack > 0 ? std::min(1.0, t / timbre.attack) : 1.0;
        // Falls in a line to 1/n on the last of n release samples, on top of any unfinished
        // attack.
        if (i >= releaseFrom)
            gain *=
                static_cast<double>(out.size() - i) / static_cast<double>(out.size() - releaseFrom);
        out[i] *= static_cast<float>(gain);
    }
    return out;
}

Signal glide(double fromHz, double toHz, double seconds) {
    Signal out(samples(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(out.size());
        // Equal times give equal ratios: 200 to 800 Hz passes 400 halfway. Both frequencies must
        // be positive.
        phase += 2 * kPi * fromHz * std::pow(toHz / fromHz, u) / kRate;
        out[i] = static_cast<float>(std::sin(phase));
    }
    return out;
}

Signal noise(double seconds, Rng& rng) {
    Signal out(samples(seconds));
    // Takes one number per sample from the caller's generator, so reordering calls changes later
    // sounds.
    for (float& v : out) v = rng.next();
    return out;
}

void envelope(Signal& signal, double attack, double decay) {
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        // The decay starts where the attack ends, so the peak is reached in full.
        const double fall = t > attack ? std::exp(-(t - attack) / decay) : 1.0;
        signal[i] *= static_cast<float>(rise * fall);
    }
}

void fadeIn(Signal& signal, double seconds) {
    const std::size_t n = std::min(signal.size(), samples(seconds));
    // An empty signal makes n zero and skips the loop, and with it the division.
    for (std::size_t k = 0; k < n; ++k) signal[k] *= static_cast<float>(k) / static_cast<float>(n);
}

void fadeOut(Signal& signal, double seconds) {
    const std::size_t n = std::min(signal.size(), samples(seconds));
    for (std::size_t k = 0; k < n; ++k)
        signal[signal.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(n);
}

void lowPass(Signal& signal, double cutoffHz) {
    // Stays between 0 and 1 for any positive cutoff, so the filter cannot run away.
    const double a = 1.0 - std::exp(-2 * kPi * cutoffHz / kRate);
    double y = 0;
    for (float& v : signal) {
        y += a * (v - y);
        v = static_cast<float>(y);
    }
}

void highPass(Signal& signal, double cutoffHz) {
    const double a = 1.0 - std::exp(-2 * kPi * cutoffHz / kRate);
    double low = 0;
    for (float& v : signal) {
        low += a * (v - low);
        // What the low pass keeps is subtracted, leaving the part above the cutoff.
        v = static_cast<float>(v - low);
    }
}

void bandPass(Signal& signal, double centreHz, double q) {
    // RBJ band pass, 0 dB peak gain.
    const double w = 2 * kPi * centreHz / kRate;
    // A larger q narrows the band; zero would divide by zero.
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    const double b0 = alpha / a0, b2 = -alpha / a0;
    const double a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& v : signal) {
        const double x = v;
        // The x1 term is absent because its coefficient is zero in this filter; x1 is kept only to
        // become x2.
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        v = static_cast<float>(y);
    }
}

}  // namespace soundgen
