/*
 * Starts the ads through MeroAdHandler, inside the engine's guard, when its scene starts.
 */
#include "services/ads/AdStartUp.hpp"

#include "platform/engine/Engine.hpp"
#include "services/ads/MeroAdHandler.hpp"

namespace game {

void AdStartUp::start() {
    engine().guard(this, "initializeSDK", [] { MeroAdHandler::initializeSDK(true); });
}

}  // namespace game
