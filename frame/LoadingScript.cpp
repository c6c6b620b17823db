/*
 * Runs the loading screen as a chain of two tweens. The first fills half the bar, and its
 * completion counts the screen in GameManager and starts the second. That one's completion puts
 * the tap button in place of the bar and sets AllowLoad, without which a tap does nothing. The tap
 * then loads the scene index that GameManager holds at that moment.
 */
#include "frame/LoadingScript.hpp"

#include "frame/GameManager.hpp"
#include "platform/app/App.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/FillAmount.hpp"
#include "platform/engine/ScenePrefetch.hpp"
#include "platform/tween/Tweens.hpp"
#include "services/ads/MeroAdHandler.hpp"

namespace game {

void LoadingScript::start() {
    if (engine().app().reachability() != cc::Reachability::NotReachable) {
        loadingAd->setEnabled(true);
        loading->setEnabled(false);
    }
    FillBarFilling();
    // The next scene's pictures are drawn while the bar fills, not on the tap.
    cc::prefetchScene(engine(), GameManager::Instance().sceneNumber);
    // An ad problem is logged and never holds up the loading screen.
    engine().guard(this, "showMREC", [] { MeroAdHandler::showMREC(); });
}

void LoadingScript::FillBarFilling() {
    fillBar->fillAmount = 0;
    // The callback runs 2 s later, so it holds a component reference instead of a bare this.
    const cc::ComponentRef<LoadingScript> self(*this);
    cc::fillAmount(engine().tweens(), *fillBar, 0.5f, 2).ease(cc::Ease::Linear).onComplete([self] {
        LoadingScript& screen = *self;
        GameManager& game = GameManager::Instance();
        // Counted before the test: the first screen makes it 1 and asks, the second makes it 2 and
        // does not, the third asks again.
        ++game.currentaddnumber;
        // Every other loading screen, starting with the first, asks for an interstitial.
        if (game.currentaddnumber % 2 == 1)
            screen.engine().guard(&screen, "showSuccessInterstitial",
                                  [] { MeroAdHandler::showSuccessInterstitial(); });
        screen.ComplateLoading();
    });
}

void LoadingScript::ComplateLoading() {
    const cc::ComponentRef<LoadingScript> self(*this);
    cc::fillAmount(engine().tweens(), *fillBar, 1, 2).ease(cc::Ease::Linear).onComplete([self] {
        LoadingScript& screen = *self;
        // Switching off the parent takes the fill with it. A bar without a parent throws before
        // anything is switched, so AllowLoad stays unset.
        cc::GameObject* bar = screen.fillBar->object().parent();
        if (!bar)
            throw cc::MissingObject("the fill bar \"" + screen.fillBar->object().name() +
                                    "\" has no parent bar");
        bar->setActive(false);
        // Both objects go, whichever of the two pictures start left enabled.
        screen.loading->object().setActive(false);
        screen.loadingAd->object().setActive(false);
        screen.TapToContinue->object().setActive(true);
        screen.AllowLoad = true;
    });
}

void LoadingScript::OnPressedTapToContinue() {
    if (!AllowLoad) return;
    // Cleared before the load, so a second tap does not ask for the scene again.
    AllowLoad = false;
    engine().guard(this, "hideMREC", [] { MeroAdHandler::hideMREC(); });
    engine().scenes().load(GameManager::Instance().sceneNumber);
}

void LoadingScript::reflect(cc::Reflect<LoadingScript>& r) {
    r.field("fillBar", &LoadingScript::fillBar)
        .field("loading", &LoadingScript::loading)
        .field("loadingAd", &LoadingScript::loadingAd)
        .field("TapToContinue", &LoadingScript::TapToContinue)
        .field("AllowLoad", &LoadingScript::AllowLoad)
        .staticField("sceneInd", &LoadingScript::sceneInd)
        .operation("FillBarFilling", &LoadingScript::FillBarFilling)
        .operation("ComplateLoading", &LoadingScript::ComplateLoading)
        .operation("OnPressedTapToContinue", &LoadingScript::OnPressedTapToContinue);
}

}  // namespace game
