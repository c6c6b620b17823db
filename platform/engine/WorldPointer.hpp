#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Ids.hpp"
#include "platform/core/Math.hpp"

namespace cc {

class Collider;
class Component;
class Core;
class GameObject;
struct PointerEvent;

// The world's share of the pointer: down on the topmost collider as drawn,
// drag every frame while held, up on release. The pressed object is held by
// id and its handlers by component id, so that nothing dangles when game
// code destroys them mid-press.
class WorldPointer {
public:
    explicit WorldPointer(Core& core) : m_core(core) {}

    // Carries on the current press; starts one unless the event was taken.
    void route(const PointerEvent& event);

    // The topmost solid (non-trigger) collider under the world point as
    // drawn, the point being a ray along z: highest sorting order of the
    // object's SpriteRenderer (objects without one below all that have one),
    // then the nearest front face (smaller z), then the last in hierarchy
    // order. nullptr when there is none.
    [[nodiscard]] Collider* colliderAt(Vec3 world) const;
    [[nodiscard]] GameObject* objectAt(Vec3 world) const;
    // The object holding the current press, if any.
    [[nodiscard]] GameObject* pressedObject() const;

private:
    using Event = void (Component::*)();

    void press(Vec3 world);
    void deliver(Event event, std::string_view operation);
    void end();

    Core& m_core;
    bool m_pressing = false;
    ObjectId m_object;
    std::vector<ComponentId> m_handlers;  // reused: a press allocates nothing in steady state
    mutable std::vector<Collider*> m_hits;
};

}  // namespace cc
