#include "game/ProcessState.hpp"

#include "effects/BgSoundController.hpp"
#include "frame/GameManager.hpp"
#include "frame/LoadingScript.hpp"
#include "frame/_0MainScipt.hpp"
#include "services/ads/AdCalls.hpp"
#include "services/analytics/GameConstants.hpp"
#include "services/crosspromo/cpManager.hpp"
#include "stages/house/S3_MakingHouse.hpp"

namespace game {

void resetProcessState() {
    GameManager::resetForTests();
    _0MainScipt::PolicyOn = false;
    LoadingScript::sceneInd = 0;
    GameConstants::firstTimeCheck = false;
    AdCalls::instance = nullptr;
    cpManager::instance = nullptr;
    BgSoundController::instance = nullptr;
    S3_MakingHouse::ObjectCount = 0;
    S3_MakingHouse::HandIndCount = 0;
    S3_MakingHouse::IcingBladeCount = 1;
    S3_MakingHouse::TrayPieceCount = 0;
    S3_MakingHouse::RoofIcingNo = 1;
    S3_MakingHouse::CandyCount = 0;
    S3_MakingHouse::ObjectOnTable = false;
}

}  // namespace game
