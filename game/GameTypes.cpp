#include "game/GameTypes.hpp"

#include "platform/core/TypeRegistry.hpp"
#include "services/analytics/AnalyticsInit.hpp"

namespace game {

void registerGameTypes(cc::TypeRegistry& registry) {
    registry.add<game::AnalyticsInit>();
}

}  // namespace game
