/*
 * Claims the shared instance slot on waking and hands it back on destruction.
 */
#include "effects/BgSoundController.hpp"

#include "platform/core/FirstOneStays.hpp"
#include "platform/core/GameObject.hpp"

namespace game {

void BgSoundController::awake() {
    cc::firstOneStays(instance, *this);
}

void BgSoundController::onDestroy() {
    cc::leaveIfStayed(instance, *this);
}

}  // namespace game
