/*
 * Runs the main menu. update polls the back key and the exit dialog's two answers, while the other
 * buttons' work is reached through the operations that reflect registers by name. The exit dialog
 * and the privacy notice lock the same three buttons, and PolicyOn keeps the back key from opening
 * the dialog over the notice. Play works out a scene index, leaves it in GameManager and loads the
 * loading screen.
 */
#include "frame/_0MainScipt.hpp"

#include <optional>

#include "frame/GameManager.hpp"
#include "frame/SceneIndices.hpp"
#include "platform/app/App.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/anim/Animator.hpp"
#include "platform/render/ui/Button.hpp"
#include "services/ads/MeroAdHandler.hpp"
#include "services/analytics/Analytics.hpp"
#include "services/parentgate/ParentGate.hpp"

namespace game {

namespace {

// Only an active answer of the exit dialog can be hit.
bool tapped(cc::Engine& engine, std::string_view name, cc::Vec3 world) {
    cc::GameObject* answer = engine.graph().find(name);
    return answer && answer->component<cc::BoxCollider2D>().contains({world.x, world.y, 0});
}

}  // namespace

void _0MainScipt::start() {
    engine().render().mainCamera().setAspect(1.5f);
    ExitBox->setActive(false);
    engine().guard(this, "initializeSDK", [] { MeroAdHandler::initializeSDK(true); });
    ShowBanner();
    Analytics::LogLevelStart(engine().scenes().activeSceneName());
}

void _0MainScipt::update() {
    cc::App& app = engine().app();
    app.requestOrientation(cc::ScreenOrientation::LandscapeLeft);
    // While the gate is open, neither the back key nor a tap on the dialog is handled; the
    // orientation request above still goes out on each update.
    if (ParentGate::isOpen(engine())) return;
    const cc::Vec3 w = engine().pointer().worldPoint();
    if (!PolicyOn && app.input().backKeyDown()) openExitDialog();
    const bool down = app.input().wentDown();
    if (down && tapped(engine(), "NoBtn", w)) {
        engine().pointer().pressSound().play("NoBtn");
        NoBtn();
    }
    // "NoBtn" has closed the dialog by now, so the same tap cannot also quit.
    if (down && tapped(engine(), "yesBtn", w)) {
        engine().pointer().pressSound().play("yesBtn");
        yesBtn();
    }
}

void _0MainScipt::openExitDialog() {
    ExitBox->setActive(true);
    PlayBtn->component<cc::Button>().interactable = false;
    setMenuButtons(false);
}

void _0MainScipt::setMenuButtons(bool responsive) {
    RateUsbtn->component<cc::Button>().setEnabled(responsive);
    PrivacyBtn->component<cc::Button>().setEnabled(responsive);
}

// Reverses openExitDialog step by step; a button locked there must be released here.
void _0MainScipt::NoBtn() {
    ExitBox->setActive(false);
    PlayBtn->component<cc::Button>().interactable = true;
    setMenuButtons(true);
}

void _0MainScipt::yesBtn() {
    engine().app().quit();
}

void _0MainScipt::PlayBtnPressed() {
    // Switched off at once so that a second tap cannot start the load again.
    PlayBtn->component<cc::Button>().setEnabled(false);
    PlayBtn->component<cc::Animator>().setEnabled(true);
    PlayBtn->setLocalScale({1, 1, 1});
    RateUsbtn->component<cc::Button>().interactable = false;
    // The loading screen is the only index given to load, so the real destination has to be stored
    // before that call.
    GameManager::Instance().sceneNumber = playStartsAt();
    engine().scenes().load(kLoadingScreenIndex);
}

// Nothing remembered, a name without an index, or an index before the first kitchen all lead to
// the first kitchen. A stage one past kFirstKitchenIndex is returned as it is, one before it is
// not.
int _0MainScipt::playStartsAt() {
    const std::optional<std::string>& reached = engine().app().remembered().reachedStage();
    if (!reached) return kFirstKitchenIndex;
    const std::optional<int> index = engine().scenes().indexOf(*reached);
    // The empty case is tested first, so the index is read only when there is one.
    if (!index || *index < kFirstKitchenIndex) {
        log("progress: \"" + *reached +
            "\" is no stage of this game; starting at the first kitchen");
        return kFirstKitchenIndex;
    }
    log("progress: play continues at " + *reached);
    return *index;
}

// Adds the first query parameter itself, so storeAddress must not already contain a question mark.
std::string _0MainScipt::storePageUrl() const {
    return storeAddress + "?id=" + packageId;
}

void _0MainScipt::RateUs() {
    if (parentGate)
        ParentGate::ask(engine(), storePageUrl());
    else
        engine().app().openUrl(storePageUrl());
}

void _0MainScipt::PrivacyPolicyBtn() {
    // Being static, the flag outlives this component: until PolicyOk clears it, the back key opens
    // no exit dialog, even in a menu loaded later.
    PolicyOn = true;
    PolicyImage->setActive(true);
    PlayBtn->component<cc::Button>().interactable = false;
    setMenuButtons(false);
}

void _0MainScipt::PolicyOk() {
    PolicyOn = false;
    PolicyImage->setActive(false);
    PlayBtn->component<cc::Button>().interactable = true;
    setMenuButtons(true);
}

void _0MainScipt::ShowBanner() {
    log("Showwing BAnner");
}

void _0MainScipt::showBanners() {
    // The method is named by a string, which must stay in step with its entry in reflect.
    invoke("ShowBanner", 4.0);
}

// The strings are independent of the identifiers, and the compiler does not compare them: renaming
// a member leaves its registered name unchanged until it is edited here.
void _0MainScipt::reflect(cc::Reflect<_0MainScipt>& r) {
    r.field("PlayBtn", &_0MainScipt::PlayBtn)
        .field("RateUsbtn", &_0MainScipt::RateUsbtn)
        .field("PrivacyBtn", &_0MainScipt::PrivacyBtn)
        .field("PolicyImage", &_0MainScipt::PolicyImage)
        .field("ExitBox", &_0MainScipt::ExitBox)
        .staticField("PolicyOn", &_0MainScipt::PolicyOn)
        .field("storeAddress", &_0MainScipt::storeAddress)
        .field("packageId", &_0MainScipt::packageId)
        .field("parentGate", &_0MainScipt::parentGate)
        .operation("PlayBtnPressed", &_0MainScipt::PlayBtnPressed)
        .operation("RateUs", &_0MainScipt::RateUs)
        .operation("PrivacyPolicyBtn", &_0MainScipt::PrivacyPolicyBtn)
        .operation("PolicyOk", &_0MainScipt::PolicyOk)
        .operation("NoBtn", &_0MainScipt::NoBtn)
        .operation("yesBtn", &_0MainScipt::yesBtn)
        .operation("showBanners", &_0MainScipt::showBanners)
        .operation("ShowBanner", &_0MainScipt::ShowBanner);
}

}  // namespace game
