/*
 * On start, sets the camera's aspect, logs the scene and may remember it as the stage reached.
 * Leaving takes two steps: the target index goes into GameManager, then a delayed call opens the
 * loading screen, which reads it from there.
 */
#include "frame/NextSceneCalling.hpp"

#include "frame/GameManager.hpp"
#include "frame/SceneIndices.hpp"
#include "platform/app/App.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderModel.hpp"
#include "services/analytics/Analytics.hpp"

namespace game {

void NextSceneCalling::start() {
    engine().render().mainCamera().setAspect(1.5f);
    Analytics::LogGamePlay(engine().scenes().activeSceneName());
    if (engine().scenes().activeBuildIndex() >= kFirstKitchenIndex)
        engine().app().remembered().keepReachedStage(engine().scenes().activeSceneName());
}

void NextSceneCalling::CallingFromOtherScene(int temp) {
    GameManager::Instance().sceneNumber = temp;
    // The text must match the operation name registered in reflect.
    invoke("SceneCalled", 1.0);
}

void NextSceneCalling::SceneCalled() {
    engine().scenes().load(kLoadingScreenIndex);
}

void NextSceneCalling::reflect(cc::Reflect<NextSceneCalling>& r) {
    r.field("test", &NextSceneCalling::test)
        .operation("CallingFromOtherScene", &NextSceneCalling::CallingFromOtherScene)
        .operation("SceneCalled", &NextSceneCalling::SceneCalled);
}

}  // namespace game
