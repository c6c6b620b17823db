#pragma once

#include "platform/render/ui/Image.hpp"
#include "platform/tween/Tweens.hpp"

namespace cc {

// How much of a UI image is drawn, tweened: where the tweens meet the UI.
inline TweenHandle fillAmount(Tweens& tweens, Image& image, float target, float duration) {
    return tweens.field<&Image::fillAmount>(image, target, duration);
}

}  // namespace cc
