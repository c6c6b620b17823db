/*
 * Adds the cross-promotion component types to the registry the caller passes in; each type brings
 * its own typeName and reflect().
 */
#include "services/crosspromo/CrossPromoTypes.hpp"

#include "platform/core/TypeRegistry.hpp"
#include "services/crosspromo/CrossPromotion.hpp"
#include "services/crosspromo/LoadCp.hpp"
#include "services/crosspromo/cpManager.hpp"

namespace game {

void registerCrossPromoTypes(cc::TypeRegistry& registry) {
    registry.add<cpManager>();
    registry.add<LoadCp>();
    registry.add<CrossPromotion>();
}

}  // namespace game
