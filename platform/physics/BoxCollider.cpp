/*
 * Supplies a box with depth to the shared collider code; `size` is the full extent, halved for
 * worldBoxOf().
 */
#include "platform/physics/BoxCollider.hpp"

namespace cc {

Bounds BoxCollider::worldBounds() const {
    return worldBoxOf(object(), center, size * 0.5f);
}

void BoxCollider::reflect(Reflect<BoxCollider>& r) {
    r.field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size)
        .field("isTrigger", &BoxCollider::isTrigger);
}

}  // namespace cc
