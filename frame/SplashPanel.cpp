#include "frame/SplashPanel.hpp"

#include "frame/SceneIndices.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"

namespace game {

void SplashPanel::start() {
    startRoutine("changeScene");
}

cc::Routine SplashPanel::changeScene() {
    co_await cc::seconds(3);
    // No sceneNumber is stored: a fresh process goes on to build index 0.
    engine().scenes().load(kLoadingScreenIndex);
}

void SplashPanel::reflect(cc::Reflect<SplashPanel>& r) {
    r.operation("changeScene", &SplashPanel::changeScene);
}

}  // namespace game
