#include "game/GameTypes.hpp"

#include "platform/core/TypeRegistry.hpp"
#include "services/crosspromo/CrossPromoTypes.hpp"

namespace game {

void registerGameTypes(cc::TypeRegistry& registry) {
    registerCrossPromoTypes(registry);
}

}  // namespace game
