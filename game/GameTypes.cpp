#include "game/GameTypes.hpp"

#include "platform/core/TypeRegistry.hpp"

namespace game {

void registerGameTypes(cc::TypeRegistry& /*registry*/) {}

}  // namespace game
