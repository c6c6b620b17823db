#pragma once

namespace cc {

class Engine;
class TypeRegistry;

// Colliders, pointer routing and trigger contacts (to be filled in).
class Physics {
public:
    explicit Physics(Engine& engine) : m_engine(engine) {}
    void updateTriggers();
    // Routes this frame's pointer to world colliders, unless the UI took the press.
    void routePointer(bool uiTookPress);

private:
    Engine& m_engine;
};

void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace cc
