/*
 * Answers point and bounds queries by walking objects and their components on each call, with no
 * spatial index to keep up to date; trigger contacts are left to TriggerContacts.
 */
#include "platform/physics/Physics.hpp"

#include "platform/core/Core.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace cc {

Physics::Physics(Core& core) : m_core(core), m_triggers(core) {}

void Physics::updateTriggers() {
    m_triggers.update();
}

void Physics::collidersAt(Vec3 world, std::vector<Collider*>& out) const {
    out.clear();
    m_core.graph().forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroyed()) return;
        for (const auto& c : o.components()) {
            auto* collider = dynamic_cast<Collider*>(c.get());
            if (!collider || collider->isTrigger) continue;
            const std::optional<Bounds> b = collider->bounds();
            // Depth is ignored here, so colliders at different z can all be hit; the caller
            // chooses among them.
            if (b && b->containsXY(world.xy())) out.push_back(collider);
        }
    });
}

// Boxes spanning x 0 to 1 and 3 to 4 merge into 0 to 4, gap included. Inactive colliders add
// nothing.
std::optional<Bounds> Physics::boundsOf(const GameObject& object) const {
    std::optional<Bounds> result;
    for (const auto& c : object.components())
        if (const auto* collider = dynamic_cast<const Collider*>(c.get()))
            if (const auto b = collider->bounds()) result = result ? result->merged(*b) : *b;
    return result;
}

// Collider is abstract, so only the concrete types are registered.
void registerPhysicsTypes(TypeRegistry& registry) {
    registry.add<BoxCollider2D>();
    registry.add<BoxCollider>();
    registry.add<Rigidbody2D>();
}

}  // namespace cc
