#pragma once

#include <optional>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/physics/Bounds.hpp"
#include "platform/physics/TriggerContacts.hpp"

namespace cc {

class Collider;
class Core;
class GameObject;
class TypeRegistry;

// Box colliders in the world: what lies under a point, bounds and trigger
// contacts.
class Physics {
public:
    explicit Physics(Core& core);

    // Start of the frame, after objects moved in the previous one.
    void updateTriggers();

    // Every solid (non-trigger) collider whose bounds contain the world
    // point seen along z, in hierarchy order; `out` is cleared first.
    void collidersAt(Vec3 world, std::vector<Collider*>& out) const;
    // The box around all of the object's colliders that have bounds
    // (triggers included), or nothing.
    [[nodiscard]] std::optional<Bounds> boundsOf(const GameObject& object) const;
    [[nodiscard]] std::size_t triggerContactCount() const { return m_triggers.contactCount(); }

private:
    Core& m_core;
    TriggerContacts m_triggers;
};

void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace cc
