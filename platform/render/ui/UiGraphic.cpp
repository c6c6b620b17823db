/*
 * Works out a graphic's visibility, anchor and colour from the objects around it: the canvas above
 * must be active, ancestors may supply the anchor, and a button on the same object tints the
 * colour.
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

std::pair<HorizontalAnchor, VerticalAnchor> UiGraphic::effectiveAnchor() const {
    HorizontalAnchor x = anchorX;
    VerticalAnchor y = anchorY;
    // Center counts as unset: each axis climbs separately until an ancestor's graphic gives
    // something other than Center or Stretch.
    for (const GameObject* o = object().parent();
         o && (x == HorizontalAnchor::Center || y == VerticalAnchor::Center); o = o->parent()) {
        for (const auto& c : o->components())
            if (const auto* g = dynamic_cast<const UiGraphic*>(c.get())) {
                if (x == HorizontalAnchor::Center && g->anchorX != HorizontalAnchor::Stretch)
                    x = g->anchorX;
                if (y == VerticalAnchor::Center && g->anchorY != VerticalAnchor::Stretch)
                    y = g->anchorY;
                break;
            }
        // Tested last, so a graphic on the canvas's own object still counts.
        if (o->get<Canvas>()) break;
    }
    return {x, y};
}

Color UiGraphic::drawColor() const {
    const auto* button = object().get<Button>();
    if (!button) return color;
    const Color t = button->tint();
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}

}  // namespace cc
