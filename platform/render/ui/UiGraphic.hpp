#pragma once

#include <utility>

#include "platform/core/Component.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Math.hpp"

namespace cc {

// Which edge of the screen's safe area an element keeps its distance to as
// the screen's shape changes; centred elements stay on the design area, and
// stretched ones (a shade, a tap-anywhere area) grow to both edges.
enum class HorizontalAnchor { Center, Left, Right, Stretch };
enum class VerticalAnchor { Center, Bottom, Top, Stretch };

template <>
struct EnumNames<HorizontalAnchor> {
    static constexpr std::pair<const char*, HorizontalAnchor> values[] = {
        {"center", HorizontalAnchor::Center},
        {"left", HorizontalAnchor::Left},
        {"right", HorizontalAnchor::Right},
        {"stretch", HorizontalAnchor::Stretch}};
};

template <>
struct EnumNames<VerticalAnchor> {
    static constexpr std::pair<const char*, VerticalAnchor> values[] = {
        {"center", VerticalAnchor::Center},
        {"bottom", VerticalAnchor::Bottom},
        {"top", VerticalAnchor::Top},
        {"stretch", VerticalAnchor::Stretch}};
};

// What every drawn UI element has: a colour, a size in canvas units (centred
// on the object's position, scaled by its scale) and whether it takes the
// pointer. A raycast target above the world keeps presses from the world.
// An element left centred on an axis follows the edge anchor of the nearest
// graphic above it on the canvas, so a bar's parts move with the bar (a
// stretched parent's parts stay centred).
class UiGraphic : public Component {
public:
    Color color{1, 1, 1, 1};
    Vec2 size{100, 100};
    bool raycastTarget = true;
    HorizontalAnchor anchorX = HorizontalAnchor::Center;
    VerticalAnchor anchorY = VerticalAnchor::Center;

    // The graphic's own anchors, or those it follows (see above).
    [[nodiscard]] std::pair<HorizontalAnchor, VerticalAnchor> effectiveAnchor() const;

    // Drawn and hit-tested: enabled on an active object below a canvas.
    [[nodiscard]] bool visible() const;
    // The colour to draw with: the graphic's own, times the press tint of a
    // button on the same object.
    [[nodiscard]] Color drawColor() const;
};

}  // namespace cc
