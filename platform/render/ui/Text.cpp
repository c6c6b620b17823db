/*
 * Registers a label's text, font size and alignment together with the fields it shares with other
 * graphics, each under its member's own name.
 */
#include "platform/render/ui/Text.hpp"

namespace cc {

void Text::reflect(Reflect<Text>& r) {
    r.field("text", &Text::text)
        .field("fontSize", &Text::fontSize, Range<int>{1, 1000})  // bounds the glyphs' textures
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("size", &Text::size)
        .field("raycastTarget", &Text::raycastTarget)
        .field("anchorX", &Text::anchorX)
        .field("anchorY", &Text::anchorY);
}

}  // namespace cc
