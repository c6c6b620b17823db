/*
 * Binds an image's fields to names for reflection and cuts a rectangle down to its filled part.
 */
#include "platform/render/ui/Image.hpp"

namespace cc {

void Image::reflect(Reflect<Image>& r) {
    r.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("size", &Image::size)
        .field("fillAmount", &Image::fillAmount)
        .field("raycastTarget", &Image::raycastTarget)
        .field("anchorX", &Image::anchorX)
        .field("anchorY", &Image::anchorY);
}

Rect filledPart(Rect rect, float fillAmount) {
    // Only the width changes: 200 at 0.25 becomes 50, while 1.5 clamps to 1 and keeps 200.
    rect.width *= clamp01(fillAmount);
    return rect;
}

}  // namespace cc
