#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/audio/PeakLimiter.hpp"

namespace {

using cc::PeakLimiter;

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Interleaved stereo, the same in both channels.
std::vector<float> tones(const std::vector<double>& hz, double amplitude, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> out(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        double v = 0;
        for (double f : hz) v += amplitude * std::sin(2 * kPi * f * i / kRate);
        out[2 * i] = out[2 * i + 1] = static_cast<float>(v);
    }
    return out;
}

// A short effect as the sound generator makes them: a plucked tone whose
// loudest sample is exactly at `peak`.
std::vector<float> effect(double peak) {
    std::vector<float> out = tones({880}, 1, 0.4);
    for (std::size_t i = 0; i < out.size() / 2; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float shape = static_cast<float>(std::min(1.0, t / 0.005) * std::exp(-t * 8));
        out[2 * i] *= shape;
        out[2 * i + 1] *= shape;
    }
    float loudest = 0;
    for (float v : out) loudest = std::max(loudest, std::fabs(v));
    for (float& v : out) v = static_cast<float>(v / loudest * peak);
    return out;
}

float peakOf(const std::vector<float>& s, std::size_t from = 0) {
    float p = 0;
    for (std::size_t i = from; i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

const double kMinus3Db = std::pow(10, -3.0 / 20);
// The ceiling, give or take the float rounding of the gain.
constexpr float kCeilingAsRounded = PeakLimiter::kCeiling * 1.000001f;

TEST(PeakLimiter, HoldsTwoFullScaleTonesUnderFullScaleWithoutPumping) {
    PeakLimiter limiter(kRate, 2);
    std::vector<float> mix = tones({440, 660}, 1.0, 2.0);
    ASSERT_GT(peakOf(mix), 1.8f);
    limiter.process(mix.data(), mix.size());
    EXPECT_LE(peakOf(mix), kCeilingAsRounded);
    // Held down, not silenced: the second second is as loud as the ceiling allows.
    EXPECT_GT(peakOf(mix, mix.size() / 2), 0.98f * PeakLimiter::kCeiling);
    // The gain holds steady under a steady sound: read it every 10 ms.
    float lowest = 1, highest = 0;
    std::vector<float> more = tones({440, 660}, 1.0, 1.0);
    for (std::size_t at = 0; at < more.size(); at += 2 * kRate / 100) {
        limiter.process(more.data() + at, std::min<std::size_t>(2 * kRate / 100, more.size() - at));
        lowest = std::min(lowest, limiter.gain());
        highest = std::max(highest, limiter.gain());
    }
    EXPECT_LT(20 * std::log10(highest / lowest), 0.5) << "the gain pumps";
}

TEST(PeakLimiter, ALoneEffectAtItsNormalLevelPassesUntouchedEvenAfterALoudCrowd) {
    PeakLimiter limiter(kRate, 2);
    const std::vector<float> lone = effect(kMinus3Db);
    std::vector<float> first = lone;
    limiter.process(first.data(), first.size());
    EXPECT_EQ(first, lone);

    // Loud, then three seconds of nothing: the gain has come all the way back.
    std::vector<float> crowd = tones({440, 660}, 1.0, 0.5);
    limiter.process(crowd.data(), crowd.size());
    EXPECT_LT(limiter.gain(), 0.5f);
    std::vector<float> silence(2 * 3 * kRate, 0.0f);
    limiter.process(silence.data(), silence.size());
    std::vector<float> after = lone;
    limiter.process(after.data(), after.size());
    EXPECT_EQ(after, lone);
    EXPECT_EQ(limiter.gain(), 1.0f);
}

TEST(PeakLimiter, ComesBackSlowlyAndKeepsTheChannelsInProportion) {
    PeakLimiter limiter(kRate, 2);
    std::vector<float> loud(2 * kRate / 10);
    for (std::size_t i = 0; i < loud.size(); i += 2) {
        loud[i] = i % 4 == 0 ? 2.0f : -2.0f;  // left over full scale
        loud[i + 1] = 0.5f;                   // right well under it
    }
    limiter.process(loud.data(), loud.size());
    for (std::size_t i = 0; i < loud.size(); i += 2) {
        ASSERT_LE(std::fabs(loud[i]), kCeilingAsRounded);
        ASSERT_FLOAT_EQ(std::fabs(loud[i]) / loud[i + 1], 4.0f) << "frame " << i / 2;
    }
    // 20 ms later a quiet sound is still held down, a few seconds later it is not.
    std::vector<float> quiet = tones({440}, 0.3, 0.02);
    limiter.process(quiet.data(), quiet.size());
    EXPECT_LT(limiter.gain(), 0.6f);
    std::vector<float> rest = tones({440}, 0.3, 3.0);
    limiter.process(rest.data(), rest.size());
    EXPECT_EQ(limiter.gain(), 1.0f);
}

TEST(PeakLimiter, RefusesAFormatWithoutFramesOrRate) {
    EXPECT_THROW(PeakLimiter(0, 2), std::invalid_argument);
    EXPECT_THROW(PeakLimiter(kRate, 0), std::invalid_argument);
}

}  // namespace
