/*
 * Works out whether a graphic shows and in what colour, from the state of its nearest canvas and
 * of a button on the same object.
 */
#include "platform/render/ui/UiGraphic.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/ui/Button.hpp"
#include "platform/render/ui/Canvas.hpp"

namespace cc {

bool UiGraphic::visible() const {
    if (!isActiveAndEnabled()) return false;
    const Canvas* canvas = canvasOf(object());
    return canvas && canvas->isActiveAndEnabled();
}

Color UiGraphic::drawColor() const {
    const auto* button = object().get<Button>();
    if (!button) return color;
    const Color t = button->tint();
    // Channel by channel: a red of 0.5 under a tint of 0.78 is drawn at 0.39.
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}

}  // namespace cc
