#pragma once

namespace cc {

class TypeRegistry;

// Registers the engine's own component types (renderers, colliders, UI...).
void registerEngineTypes(TypeRegistry& registry);

}  // namespace cc
