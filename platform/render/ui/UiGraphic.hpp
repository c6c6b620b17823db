#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace cc {

// What every drawn UI element has: a colour, a size in canvas units (centred
// on the object's position, scaled by its scale) and whether it takes the
// pointer. A raycast target above the world keeps presses from the world.
class UiGraphic : public Component {
public:
    Color color{1, 1, 1, 1};
    Vec2 size{100, 100};
    bool raycastTarget = true;

    // Drawn and hit-tested: enabled on an active object below a canvas.
    [[nodiscard]] bool visible() const;
    // The colour to draw with: the graphic's own, times the press tint of a
    // button on the same object.
    [[nodiscard]] Color drawColor() const;
};

}  // namespace cc
