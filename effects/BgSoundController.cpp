#include "effects/BgSoundController.hpp"

#include "platform/core/GameObject.hpp"

namespace game {

void BgSoundController::awake() {
    if (instance && instance != this) {
        object().destroy();
        return;
    }
    instance = this;
    object().markPersistent();
}

void BgSoundController::onDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace game
