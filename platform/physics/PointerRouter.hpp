#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Ids.hpp"

namespace cc {

class Component;
class Core;
class Physics;

// The press of the pointer on a world object: down on the topmost collider,
// drag every frame while held, up on release. The pressed object is held by
// id and its handlers by component id, so that nothing dangles when game
// code destroys them mid-press.
class PointerRouter {
public:
    PointerRouter(Core& core, Physics& physics) : m_core(core), m_physics(physics) {}

    void route(bool uiTookPress);
    [[nodiscard]] bool pressing() const { return m_pressing; }
    [[nodiscard]] ObjectId pressedObject() const { return m_object; }

private:
    using Event = void (Component::*)();

    void press();
    void deliver(Event event, std::string_view operation);
    void end();

    Core& m_core;
    Physics& m_physics;
    bool m_pressing = false;
    ObjectId m_object;
    std::vector<ComponentId> m_handlers;  // reused: a press allocates nothing in steady state
};

}  // namespace cc
