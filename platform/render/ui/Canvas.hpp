#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Reflect.hpp"

namespace cc {

// The root of a UI tree. Elements are objects below it, placed by their
// transform in canvas units: origin at the canvas centre, x right, y up, like
// the world. The reference area (1500 x 1000) is scaled uniformly to fit the
// main camera's viewport and centred in it. Canvases with a higher sorting
// order are drawn above (and take the pointer before) lower ones.
class Canvas : public Component {
public:
    static constexpr std::string_view typeName = "Canvas";

    Vec2 referenceSize{1500, 1000};
    int sortingOrder = 0;

    static void reflect(Reflect<Canvas>& r);
};

// The nearest canvas at or above the object, or nullptr.
[[nodiscard]] Canvas* canvasOf(const GameObject& object);

}  // namespace cc
