#include "game/GameTypes.hpp"

#include "platform/core/TypeRegistry.hpp"
#include "services/ads/AdCalls.hpp"
#include "services/ads/AdProbe.hpp"
#include "services/ads/DisableAdUi.hpp"

namespace game {

void registerGameTypes(cc::TypeRegistry& registry) {
    registry.add<game::AdCalls>();
    registry.add<game::DisableAdUi>();
    registry.add<game::AdProbe>();
}

}  // namespace game
