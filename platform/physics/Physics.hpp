#pragma once

#include <optional>

#include "platform/core/Math.hpp"
#include "platform/physics/Bounds.hpp"
#include "platform/physics/PointerRouter.hpp"
#include "platform/physics/TriggerContacts.hpp"

namespace cc {

class Collider;
class Core;
class GameObject;
class TypeRegistry;

// Box colliders in the world: what lies under a point, pointer routing and
// trigger contacts.
class Physics {
public:
    explicit Physics(Core& core);

    // Start of the frame, after objects moved in the previous one.
    void updateTriggers();
    // Routes this frame's pointer to world colliders, unless the UI took the press.
    void routePointer(bool uiTookPress);

    // The topmost solid (non-trigger) collider under the world point as
    // drawn, the point being a ray along z: highest sorting order of the
    // object's SpriteRenderer (objects without one below all that have one),
    // then the nearest front face (smaller z), then the last in hierarchy
    // order. nullptr when there is none.
    [[nodiscard]] Collider* colliderAt(Vec3 world) const;
    [[nodiscard]] GameObject* objectAt(Vec3 world) const;
    // The box around all of the object's colliders that have bounds
    // (triggers included), or nothing.
    [[nodiscard]] std::optional<Bounds> boundsOf(const GameObject& object) const;

    // The object holding the current press, if any.
    [[nodiscard]] GameObject* pressedObject() const;
    [[nodiscard]] std::size_t triggerContactCount() const { return m_triggers.contactCount(); }

private:
    Core& m_core;
    PointerRouter m_pointer;
    TriggerContacts m_triggers;
};

void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace cc
