#include "platform/physics/Physics.hpp"

#include "platform/core/Core.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace cc {

namespace {

// How high a hit is drawn; a later hit wins ties, being drawn later.
struct Rank {
    bool hasRenderer = false;
    int sortingOrder = 0;
    float z = 0;

    [[nodiscard]] bool above(const Rank& o) const {
        if (hasRenderer != o.hasRenderer) return hasRenderer;
        if (sortingOrder != o.sortingOrder) return sortingOrder > o.sortingOrder;
        return z < o.z;
    }
};

}  // namespace

Physics::Physics(Core& core) : m_core(core), m_pointer(core, *this), m_triggers(core) {}

void Physics::updateTriggers() {
    m_triggers.update();
}

void Physics::routePointer(bool uiTookPress) {
    m_pointer.route(uiTookPress);
}

Collider* Physics::colliderAt(Vec3 world) const {
    Collider* best = nullptr;
    Rank bestRank;
    m_core.graph().forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroyed()) return;
        for (const auto& c : o.components()) {
            auto* collider = dynamic_cast<Collider*>(c.get());
            if (!collider || collider->isTrigger) continue;
            const std::optional<Bounds> b = collider->bounds();
            if (!b || !b->containsXY(world.xy())) continue;
            Rank rank{false, 0, b->min.z};
            if (const auto* renderer = o.get<SpriteRenderer>())
                rank = {true, renderer->sortingOrder, b->min.z};
            if (best && bestRank.above(rank)) continue;
            best = collider;
            bestRank = rank;
        }
    });
    return best;
}

GameObject* Physics::objectAt(Vec3 world) const {
    Collider* c = colliderAt(world);
    return c ? &c->object() : nullptr;
}

std::optional<Bounds> Physics::boundsOf(const GameObject& object) const {
    std::optional<Bounds> result;
    for (const auto& c : object.components())
        if (const auto* collider = dynamic_cast<const Collider*>(c.get()))
            if (const auto b = collider->bounds()) result = result ? result->merged(*b) : *b;
    return result;
}

GameObject* Physics::pressedObject() const {
    return m_pointer.pressing() ? m_core.graph().get(m_pointer.pressedObject()) : nullptr;
}

void registerPhysicsTypes(TypeRegistry& registry) {
    registry.add<BoxCollider2D>();
    registry.add<BoxCollider>();
    registry.add<Rigidbody2D>();
}

}  // namespace cc
