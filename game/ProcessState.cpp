#include "game/ProcessState.hpp"

#include "effects/BgSoundController.hpp"
#include "frame/GameManager.hpp"
#include "frame/LoadingScript.hpp"
#include "frame/_0MainScipt.hpp"
#include "services/ads/AdCalls.hpp"
#include "services/analytics/GameConstants.hpp"
#include "services/crosspromo/cpManager.hpp"
#include "stages/cutting/S2_CuttingSceen.hpp"

namespace game {

void resetProcessState() {
    GameManager::resetForTests();
    _0MainScipt::PolicyOn = false;
    LoadingScript::sceneInd = 0;
    GameConstants::firstTimeCheck = false;
    AdCalls::instance = nullptr;
    cpManager::instance = nullptr;
    BgSoundController::instance = nullptr;
    // Before its first start the cutting stage's statics are zero and false.
    S2_CuttingSceen::ObjectCount = 0;
    S2_CuttingSceen::HandIndCount = 0;
    S2_CuttingSceen::CutShapeCount = 0;
    S2_CuttingSceen::TrayPieceCount = 0;
    S2_CuttingSceen::ObjectOnTable = false;
    S2_CuttingSceen::RollingPinRect = false;
    S2_CuttingSceen::DoughCut2 = false;
}

}  // namespace game
