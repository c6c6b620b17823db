#include "platform/physics/Physics.hpp"

namespace cc {
void Physics::updateTriggers() {}
void Physics::routePointer(bool /*uiTookPress*/) {}
void registerPhysicsTypes(TypeRegistry& /*registry*/) {}
}  // namespace cc
