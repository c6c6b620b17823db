/*
 * Adds nothing to the registry; the Engine constructor calls it first.
 */
#include "platform/core/EngineTypes.hpp"

#include "platform/core/TypeRegistry.hpp"

namespace cc {

void registerEngineTypes(TypeRegistry& /*registry*/) {}

}  // namespace cc
