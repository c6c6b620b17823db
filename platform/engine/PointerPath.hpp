#pragma once

#include "platform/app/PointerEvent.hpp"
#include "platform/app/PointerTakers.hpp"
#include "platform/engine/PressSound.hpp"
#include "platform/engine/WorldPointer.hpp"

namespace cc {

class Core;

// One way for the pointer each frame: the input becomes one event (screen
// point, world point, phase), offered to the full-screen takers, then the UI,
// then the world; whoever takes the press marks it, and those below see it
// taken. A press that lands on a UI button plays the button's press sound.
class PointerPath {
public:
    explicit PointerPath(Core& core) : m_core(core), m_world(core), m_pressSound(core) {}

    void route();

    // This frame's event, for handlers that need the pointer's world point.
    [[nodiscard]] const PointerEvent& event() const { return m_event; }
    [[nodiscard]] Vec3 worldPoint() const { return m_event.worldPoint(); }
    [[nodiscard]] PointerTakers& takers() { return m_takers; }
    [[nodiscard]] WorldPointer& world() { return m_world; }
    [[nodiscard]] PressSound& pressSound() { return m_pressSound; }

private:
    Core& m_core;
    PointerEvent m_event;
    PointerTakers m_takers;
    WorldPointer m_world;
    PressSound m_pressSound;
};

}  // namespace cc
