/*
 * Registers the texture name together with the colour, size, pointer and anchor fields that come
 * from UiGraphic.
 */
#include "platform/render/ui/RawImage.hpp"

namespace cc {

void RawImage::reflect(Reflect<RawImage>& r) {
    r.field("texture", &RawImage::texture)
        .field("color", &RawImage::color)
        .field("size", &RawImage::size)
        .field("raycastTarget", &RawImage::raycastTarget)
        .field("anchorX", &RawImage::anchorX)
        .field("anchorY", &RawImage::anchorY);
}

}  // namespace cc
