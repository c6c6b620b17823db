/*
 * Picks the size a sprite is drawn at, lists its fields for reflection and numbers children's
 * sorting orders.
 */
#include "platform/render/SpriteRenderer.hpp"

#include "platform/core/Core.hpp"
#include "platform/render/RenderModel.hpp"

namespace cc {

Vec2 SpriteRenderer::size() const {
    // One non-zero axis is enough for drawSize to be taken whole.
    if (drawSize.x != 0 || drawSize.y != 0) return drawSize;
    return core().service<RenderModel>().sprites().naturalSize(sprite);
}

void SpriteRenderer::reflect(Reflect<SpriteRenderer>& r) {
    r.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("drawSize", &SpriteRenderer::drawSize)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
}

void giveChildrenSortingOrder(GameObject& object, int c) {
    // With c = 10 and three children, the middle one without a renderer, the others get 10 and 8.
    for (int k = 0; k < object.childCount(); ++k)
        if (auto* renderer = object.child(k).get<SpriteRenderer>()) renderer->sortingOrder = c - k;
}

}  // namespace cc
