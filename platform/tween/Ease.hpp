#pragma once

#include <string_view>

namespace cc {

// An easing curve maps the linear progress of a tween (0..1) to the fraction
// of the way between start and end; Back and Elastic leave 0..1 on purpose.
using EaseFunction = float (*)(float);

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Tweens that set no ease use this one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

[[nodiscard]] EaseFunction easeFunction(Ease ease);
[[nodiscard]] float evaluate(Ease ease, float t);
[[nodiscard]] std::string_view easeName(Ease ease);

}  // namespace cc
