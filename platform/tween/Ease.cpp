/*
 * Turns an Ease value into its curve function and its name through one constexpr table, kEases,
 * indexed by the enum value. The curves are stateless functions of the progress t. Two
 * static_asserts tie the table to the enum, so an entry that is missing or out of order stops the
 * build. The three public functions go through entry(), which falls back to kDefaultEase for a
 * value outside the enum.
 */
#include "platform/tween/Ease.hpp"

#include <cmath>

#include "platform/core/Math.hpp"

namespace cc {

namespace {

constexpr float kHalfPi = kPi / 2;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// The elastic curves multiply t by 10 before this factor, so one swing takes 0.3 of the tween.
constexpr float kElasticPeriod = 2 * kPi / 3;
constexpr float kElasticInOutPeriod = 2 * kPi / 4.5f;

float linear(float t) {
    return t;
}

float inSine(float t) {
    return 1 - std::cos(t * kHalfPi);
}
float outSine(float t) {
    return std::sin(t * kHalfPi);
}
float inOutSine(float t) {
    return -(std::cos(kPi * t) - 1) / 2;
}

// Power curves share one shape; In is t^n, Out its mirror, InOut both halves.
template <int N>
float inPow(float t) {
    // Starting from 1 makes N the exact power: inPow<2>(0.5) is 0.25.
    float r = 1;
    for (int i = 0; i < N; ++i) r *= t;
    return r;
}
template <int N>
float outPow(float t) {
    // Flips both time and value: outPow<2>(0.25) is 1 - 0.75 * 0.75 = 0.4375.
    return 1 - inPow<N>(1 - t);
}
template <int N>
float inOutPow(float t) {
    // Each half runs its curve at double speed and half height, and both meet at 0.5. For N = 2, t
    // = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5f ? inPow<N>(2 * t) / 2 : 1 - inPow<N>(2 - 2 * t) / 2;
}

// The exponential curves are pinned to exactly 0 and 1 at the ends, where
// 2^(-10) would otherwise leave a visible step.
float inExpo(float t) {
    // Only the start needs pinning; at t = 1 the power is 2^0, already 1.
    return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
float outExpo(float t) {
    return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}
float inOutExpo(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}

float inCirc(float t) {
    // The clamp keeps the root's argument from going negative: t = 1.1 would ask for sqrt(-0.21)
    // and give NaN.
    return 1 - std::sqrt(1 - clamp01(t) * clamp01(t));
}
float outCirc(float t) {
    return std::sqrt(1 - (clamp01(t) - 1) * (clamp01(t) - 1));
}
float inOutCirc(float t) {
    const float c = clamp01(t);
    return c < 0.5f ? (1 - std::sqrt(1 - 4 * c * c)) / 2
                    : (std::sqrt(1 - (-2 * c + 2) * (-2 * c + 2)) + 1) / 2;
}

float inBack(float t) {
    return (kBack + 1) * t * t * t - kBack * t * t;
}
float outBack(float t) {
    // u runs from -1 to 0, so the cubic and square terms cancel the 1 at the start and vanish at
    // the end.
    const float u = t - 1;
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float inOutBack(float t) {
    return t < 0.5f
               ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
               : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) /
                     2;
}

float inElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The shift of 10.75 puts the sine at -1 when t reaches 1, so the curve arrives at 1 without a
    // jump.
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElasticPeriod);
}
float outElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElasticPeriod) + 1;
}
float inOutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The shift of 11.125 makes s equal -1 at t = 0.5, where both halves then give 0.5.
    const float s = std::sin((20 * t - 11.125f) * kElasticInOutPeriod);
    return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2
                    : (std::pow(2.0f, -20 * t + 10) * s) / 2 + 1;
}

float outBounce(float t) {
    // n is d squared, so the first parabola reaches 1 at t = 1 / d. Each later arc is centred on
    // its own offset and dips a quarter as deep as the last: to 0.75, 0.9375 and 0.984375.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float inBounce(float t) {
    return 1 - outBounce(1 - t);
}
float inOutBounce(float t) {
    return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
}

struct EaseEntry {
    Ease ease;
    EaseFunction function;
    std::string_view name;
};

// In enum order; the static_assert below and the lookup keep them in step.
constexpr EaseEntry kEases[] = {
    {Ease::Linear, linear, "Linear"},
    {Ease::InSine, inSine, "InSine"},
    {Ease::OutSine, outSine, "OutSine"},
    {Ease::InOutSine, inOutSine, "InOutSine"},
    {Ease::InQuad, inPow<2>, "InQuad"},
    {Ease::OutQuad, outPow<2>, "OutQuad"},
    {Ease::InOutQuad, inOutPow<2>, "InOutQuad"},
    {Ease::InCubic, inPow<3>, "InCubic"},
    {Ease::OutCubic, outPow<3>, "OutCubic"},
    {Ease::InOutCubic, inOutPow<3>, "InOutCubic"},
    {Ease::InQuart, inPow<4>, "InQuart"},
    {Ease::OutQuart, outPow<4>, "OutQuart"},
    {Ease::InOutQuart, inOutPow<4>, "InOutQuart"},
    {Ease::InQuint, inPow<5>, "InQuint"},
    {Ease::OutQuint, outPow<5>, "OutQuint"},
    {Ease::InOutQuint, inOutPow<5>, "InOutQuint"},
    {Ease::InExpo, inExpo, "InExpo"},
    {Ease::OutExpo, outExpo, "OutExpo"},
    {Ease::InOutExpo, inOutExpo, "InOutExpo"},
    {Ease::InCirc, inCirc, "InCirc"},
    {Ease::OutCirc, outCirc, "OutCirc"},
    {Ease::InOutCirc, inOutCirc, "InOutCirc"},
    {Ease::InBack, inBack, "InBack"},
    {Ease::OutBack, outBack, "OutBack"},
    {Ease::InOutBack, inOutBack, "InOutBack"},
    {Ease::InElastic, inElastic, "InElastic"},
    {Ease::OutElastic, outElastic, "OutElastic"},
    {Ease::InOutElastic, inOutElastic, "InOutElastic"},
    {Ease::InBounce, inBounce, "InBounce"},
    {Ease::OutBounce, outBounce, "OutBounce"},
    {Ease::InOutBounce, inOutBounce, "InOutBounce"},
};
static_assert(sizeof(kEases) / sizeof(kEases[0]) == kEaseCount);

// The size check alone would miss two swapped rows, which would hand out the wrong curve.
constexpr bool inEnumOrder() {
    for (int i = 0; i < kEaseCount; ++i)
        if (static_cast<int>(kEases[i].ease) != i) return false;
    return true;
}
static_assert(inEnumOrder());

const EaseEntry& entry(Ease ease) {
    const int i = static_cast<int>(ease);
    // An Ease cast from an arbitrary int could index outside the table, hence the range test.
    return kEases[i >= 0 && i < kEaseCount ? i : static_cast<int>(kDefaultEase)];
}

}  // namespace

EaseFunction easeFunction(Ease ease) {
    return entry(ease).function;
}
float evaluate(Ease ease, float t) {
    return entry(ease).function(t);
}
std::string_view easeName(Ease ease) {
    return entry(ease).name;
}

}  // namespace cc
