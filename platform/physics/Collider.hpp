#pragma once

#include <optional>

#include "platform/core/Component.hpp"
#include "platform/physics/Bounds.hpp"

namespace cc {

// What the 2D and the 3D box colliders share: world bounds, the trigger flag.
class Collider : public Component {
public:
    bool isTrigger = false;

    // The world box, or nothing while the collider is disabled, removed or on
    // an inactive or destroyed object.
    [[nodiscard]] std::optional<Bounds> bounds() const;
    // Three-dimensional and inclusive; false without bounds.
    [[nodiscard]] bool contains(Vec3 world) const;
    // 2D colliders meet each other whatever their z; see TriggerContacts.
    [[nodiscard]] virtual bool flat() const = 0;

protected:
    [[nodiscard]] virtual Bounds worldBounds() const = 0;
};

// The enclosing world box of a local box (centre, half extents) under the
// object's world placement; local z extends by the object's z scale.
[[nodiscard]] Bounds worldBoxOf(const GameObject& object, Vec3 localCenter, Vec3 localHalfExtents);

}  // namespace cc
