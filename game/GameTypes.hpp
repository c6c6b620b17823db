#pragma once

namespace cc {
class TypeRegistry;
}

namespace game {

// Every component type of the game, registered once.
void registerGameTypes(cc::TypeRegistry& registry);

}  // namespace game
