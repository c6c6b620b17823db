/*
 * Sets static members of the game's manager, scripts, services and four stages back to fixed start
 * values by plain assignment. Statics outlive any one engine, so without this a second run in the
 * same process would begin with the counts, flags and object pointers the first one left. A static
 * added to one of these classes needs its own line here, or its value leaks from one run into the
 * next.
 */
#include "game/ProcessState.hpp"

#include "effects/BgSoundController.hpp"
#include "frame/GameManager.hpp"
#include "frame/LoadingScript.hpp"
#include "frame/_0MainScipt.hpp"
#include "services/ads/AdCalls.hpp"
#include "services/analytics/GameConstants.hpp"
#include "services/crosspromo/cpManager.hpp"
#include "services/parentgate/ParentGate.hpp"
#include "stages/cutting/S2_CuttingSceen.hpp"
#include "stages/decor/S4_DecorSceen.hpp"
#include "stages/house/S3_MakingHouse.hpp"
#include "stages/kitchen/S1_MixtureCollider.hpp"
#include "stages/kitchen/_1KitchenSceen.hpp"

namespace game {

void resetProcessState() {
    GameManager::resetForTests();
    _0MainScipt::PolicyOn = false;
    LoadingScript::sceneInd = 0;
    ParentGate::previousNumber = 0;
    ParentGate::lockedUntil = 0;
    GameConstants::firstTimeCheck = false;
    // The instance pointers are only cleared, nothing is deleted through them.
    AdCalls::instance = nullptr;
    cpManager::instance = nullptr;
    BgSoundController::instance = nullptr;
    _1KitchenSceen::instance = nullptr;
    _1KitchenSceen::IngCount = 0;
    _1KitchenSceen::DragCount = 0;
    _1KitchenSceen::IngCollected = false;
    _1KitchenSceen::MolasisCap = false;
    _1KitchenSceen::BitterMixingBowl = false;
    _1KitchenSceen::dragTime = false;
    _1KitchenSceen::SpatulaMIxing = false;
    _1KitchenSceen::SpoonUse = false;
    S1_MixtureCollider::EggCount = 0;
    // Before its first start the cutting stage's statics are zero and false.
    S2_CuttingSceen::ObjectCount = 0;
    S2_CuttingSceen::HandIndCount = 0;
    S2_CuttingSceen::CutShapeCount = 0;
    S2_CuttingSceen::TrayPieceCount = 0;
    S2_CuttingSceen::ObjectOnTable = false;
    S2_CuttingSceen::RollingPinRect = false;
    S2_CuttingSceen::DoughCut2 = false;
    S3_MakingHouse::ObjectCount = 0;
    S3_MakingHouse::HandIndCount = 0;
    // This counter and RoofIcingNo start at one, unlike the zeroes around them.
    S3_MakingHouse::IcingBladeCount = 1;
    S3_MakingHouse::TrayPieceCount = 0;
    S3_MakingHouse::RoofIcingNo = 1;
    S3_MakingHouse::CandyCount = 0;
    S3_MakingHouse::ObjectOnTable = false;
    S4_DecorSceen::HandIndCount = 0;
    S4_DecorSceen::WindowCount = 0;
    S4_DecorSceen::ObjectCount = 0;
    S4_DecorSceen::ConeStickCount = 0;
    S4_DecorSceen::DecorObjCount = 0;
}

}  // namespace game
