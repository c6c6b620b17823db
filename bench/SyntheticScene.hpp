#pragma once

#include <string>

#include "platform/engine/Engine.hpp"

namespace bench {

// A busy scene: `objects` sprites in small families, a running tween on
// each, `routines` routines that wait in a loop and `delayed` delayed calls
// far in the future.
void buildSyntheticScene(cc::Engine& engine, int objects = 300, int routines = 20,
                         int delayed = 50);

// Engine types for the scene.
void registerBenchTypes(cc::TypeRegistry& registry);

}  // namespace bench
