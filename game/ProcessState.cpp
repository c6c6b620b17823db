#include "game/ProcessState.hpp"

#include "effects/BgSoundController.hpp"
#include "frame/GameManager.hpp"
#include "frame/LoadingScript.hpp"
#include "frame/_0MainScipt.hpp"
#include "services/ads/AdCalls.hpp"
#include "services/analytics/GameConstants.hpp"
#include "services/crosspromo/cpManager.hpp"
#include "stages/decor/S4_DecorSceen.hpp"

namespace game {

void resetProcessState() {
    GameManager::resetForTests();
    _0MainScipt::PolicyOn = false;
    LoadingScript::sceneInd = 0;
    GameConstants::firstTimeCheck = false;
    AdCalls::instance = nullptr;
    cpManager::instance = nullptr;
    BgSoundController::instance = nullptr;
    S4_DecorSceen::HandIndCount = 0;
    S4_DecorSceen::WindowCount = 0;
    S4_DecorSceen::ObjectCount = 0;
    S4_DecorSceen::ConeStickCount = 0;
    S4_DecorSceen::DecorObjCount = 0;
}

}  // namespace game
