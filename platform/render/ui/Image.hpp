#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/render/Sprite.hpp"

namespace cc {

// A UI image on the canvas; the fill amount (0..1) says how much of it is
// drawn, from the left.
class Image : public Component {
public:
    static constexpr std::string_view typeName = "Image";

    Sprite sprite;
    Color color{1, 1, 1, 1};
    Vec2 size{100, 100};  // canvas units
    float fillAmount = 1.0f;

    static void reflect(Reflect<Image>& r);
};

}  // namespace cc
