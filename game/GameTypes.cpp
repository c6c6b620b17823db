/*
 * Fills a type registry with the game's component classes, grouped by frame, stage and service.
 * Everything goes into the registry passed in, and no state is kept here between calls. The game
 * definition and the scene fuzzer both hand this function on, so a class added here is known to
 * both.
 */
#include "game/GameTypes.hpp"

#include "effects/BgSoundController.hpp"
#include "effects/ButtonEffect1.hpp"
#include "effects/CameraShot.hpp"
#include "effects/DownArrowEffect.hpp"
#include "effects/RevealWhenPressable.hpp"
#include "effects/ScaleEffect.hpp"
#include "frame/DemoScript.hpp"
#include "frame/Drag1.hpp"
#include "frame/Fader.hpp"
#include "frame/IdleHint.hpp"
#include "frame/LoadingScript.hpp"
#include "frame/NextSceneCalling.hpp"
#include "frame/PrivacyPolicy.hpp"
#include "frame/SoundSwitches.hpp"
#include "frame/SplashPanel.hpp"
#include "frame/_0MainScipt.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "services/ads/AdCalls.hpp"
#include "services/ads/AdProbe.hpp"
#include "services/ads/AdStartUp.hpp"
#include "services/ads/DisableAdUi.hpp"
#include "services/analytics/AnalyticsInit.hpp"
#include "services/crosspromo/CrossPromoTypes.hpp"
#include "services/parentgate/GateWaitNote.hpp"
#include "services/parentgate/ParentGate.hpp"
#include "stages/cutting/S2_CuttingSceen.hpp"
#include "stages/cutting/S2_ObjectsDrag.hpp"
#include "stages/decor/S4_DecorCollider.hpp"
#include "stages/decor/S4_DecorDrag.hpp"
#include "stages/decor/S4_DecorSceen.hpp"
#include "stages/house/S3_Collider.hpp"
#include "stages/house/S3_DragScript.hpp"
#include "stages/house/S3_MakingHouse.hpp"
#include "stages/kitchen/S1_IngDrag.hpp"
#include "stages/kitchen/S1_MixtureCollider.hpp"
#include "stages/kitchen/_1KitchenSceen.hpp"

namespace game {

// A new component needs its include above and a line here. The class is a template argument, so a
// forgotten line still compiles.
void registerGameTypes(cc::TypeRegistry& registry) {
    // Frame and effects.
    registry.add<LoadingScript>();
    registry.add<NextSceneCalling>();
    registry.add<SplashPanel>();
    registry.add<Drag1>();
    registry.add<_0MainScipt>();
    registry.add<PrivacyPolicy>();
    registry.add<Fader>();
    registry.add<ParentGate>();
    registry.add<GateWaitNote>();
    registry.add<SoundSwitches>();
    registry.add<DemoScript>();
    registry.add<ButtonEffect1>();
    registry.add<ScaleEffect>();
    registry.add<DownArrowEffect>();
    registry.add<BgSoundController>();
    registry.add<RevealWhenPressable>();
    registry.add<IdleHint>();
    registry.add<CameraShot>();

    // The kitchen stage.
    registry.add<_1KitchenSceen>();
    // StageDrag itself is not listed: its constructor is protected and wants a row of rules, so
    // only classes derived from it can be created.
    registry.add<S1_IngDrag>();
    registry.add<S1_MixtureCollider>();

    // The cutting and baking stage.
    registry.add<S2_CuttingSceen>();
    registry.add<S2_ObjectsDrag>();
    // The house stage.
    registry.add<S3_MakingHouse>();
    registry.add<S3_DragScript>();
    registry.add<S3_Collider>();

    // Services.
    registry.add<AdCalls>();
    registry.add<DisableAdUi>();
    registry.add<AdProbe>();
    registry.add<AdStartUp>();
    // Cross promotion adds its own classes to the same registry, so a new one belongs in that
    // function and not in this list.
    registerCrossPromoTypes(registry);
    registry.add<AnalyticsInit>();

    // The decoration stage.
    registry.add<S4_DecorSceen>();
    registry.add<S4_DecorDrag>();
    registry.add<S4_DecorCollider>();
}

}  // namespace game
