/*
 * Turns a collider's local box into an axis-aligned world box, computed afresh at each request
 * from the object's current placement. The public queries go through bounds(), which checks
 * activity before asking the subclass.
 */
#include "platform/physics/Collider.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"

namespace cc {

std::optional<Bounds> Collider::bounds() const {
    if (!isActiveAndEnabled()) return std::nullopt;
    return worldBounds();
}

bool Collider::contains(Vec3 world) const {
    const std::optional<Bounds> b = bounds();
    return b && b->contains(world);
}

Bounds worldBoxOf(const GameObject& object, Vec3 localCenter, Vec3 localHalfExtents) {
    const Vec3 position = object.position();
    const float rotation = object.rotation();
    const Vec3 scale = object.lossyScale();
    // Same map as GameObject::transformPoint, so that mirrored and rotated
    // parents place the box where its object is drawn.
    const Vec2 offset = rotate({scale.x * localCenter.x, scale.y * localCenter.y}, rotation);
    // Absolute values keep min below max under a negative scale; otherwise the inclusive tests
    // would fail.
    const float hx = std::fabs(scale.x * localHalfExtents.x);
    const float hy = std::fabs(scale.y * localHalfExtents.y);
    const float radians = rotation * kDegToRad;
    const float c = std::fabs(std::cos(radians));
    const float s = std::fabs(std::sin(radians));
    const Vec3 center{position.x + offset.x, position.y + offset.y,
                      position.z + scale.z * localCenter.z};
    // The enclosing box grows with rotation: half extents 2 by 1 become 1 by 2 at 90 degrees and
    // about 2.12 by 2.12 at 45.
    return Bounds::fromCenter(
        center, {c * hx + s * hy, s * hx + c * hy, std::fabs(scale.z * localHalfExtents.z)});
}

}  // namespace cc
