/*
 * Supplies a box whose local z centre and half depth are zero, so its world box is flat at the
 * object's z.
 */
#include "platform/physics/BoxCollider2D.hpp"

namespace cc {

Bounds BoxCollider2D::worldBounds() const {
    return worldBoxOf(object(), {offset.x, offset.y, 0}, {size.x / 2, size.y / 2, 0});
}

void BoxCollider2D::reflect(Reflect<BoxCollider2D>& r) {
    r.field("offset", &BoxCollider2D::offset)
        .field("size", &BoxCollider2D::size)
        .field("isTrigger", &BoxCollider2D::isTrigger);
}

}  // namespace cc
