#pragma once

#include <string_view>

#include "platform/core/Reflect.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/ui/UiGraphic.hpp"

namespace cc {

// A UI image on the canvas; the fill amount (0..1) says how much of it is
// drawn, horizontally from the left.
class Image : public UiGraphic {
public:
    static constexpr std::string_view typeName = "Image";

    Sprite sprite;
    float fillAmount = 1.0f;

    static void reflect(Reflect<Image>& r);
};

// The left part of the rectangle that a fill amount shows.
[[nodiscard]] Rect filledPart(Rect rect, float fillAmount);

}  // namespace cc
