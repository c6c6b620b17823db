/*
 * Builds a small main menu in code and checks how its component answers the back key, taps, direct
 * calls and the parent gate. The fixture's constructor makes the objects, startMenu then wires
 * them into the component and wakes it, and tests that need the privacy panel call secondNotice
 * afterwards. Both components share the static flag PolicyOn, which keeps the exit dialog shut
 * while a notice is up. Results are read from the objects themselves, the log, the quit request
 * and the list of opened pages.
 */
#include <gtest/gtest.h>

#include "frame/GameManager.hpp"
#include "frame/PrivacyPolicy.hpp"
#include "frame/_0MainScipt.hpp"
#include "platform/app/UrlOpener.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/anim/Animator.hpp"
#include "platform/render/ui/Button.hpp"
#include "services/parentgate/ParentGate.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace {

using game::_0MainScipt;
using game::PrivacyPolicy;

// The menu built in code: three buttons, a notice, the exit dialog with its
// two answers, and a second notice panel with its own component.
class MainMenu : public frameTest::GameEngine, public testing::Test {
protected:
    // The camera is needed because tap turns world positions into screen points. Play's animator
    // starts disabled so that a test can see it switched on, and the exit dialog is left active so
    // that hiding it is visibly the work of the menu's start.
    MainMenu() {
        useBuildList();
        engine.graph().create("Main Camera").add<cc::Camera>();
        play = &button("PlayBtn");
        play->add<cc::Animator>().setEnabled(false);
        rate = &button("RateUsbtn");
        privacy = &button("PrivacyBtn");
        notice = &engine.graph().create("PolicyImage");
        notice->setActive(false);
        exitBox = &engine.graph().create("ExitBox");
        answer("NoBtn", {-2, 0, 0});
        answer("yesBtn", {2, 0, 0});
    }

    cc::GameObject& button(const char* name) {
        cc::GameObject& o = engine.graph().create(name);
        o.add<cc::Button>();
        return o;
    }
    // Each answer is a child of the dialog with a 2 by 2 box, so No covers x from -3 to -1 and yes
    // covers 1 to 3, both with y from -1 to 1.
    void answer(const char* name, cc::Vec3 at) {
        cc::GameObject& o = engine.graph().create(name, exitBox);
        o.setPosition(at);
        o.add<cc::BoxCollider2D>().size = {2, 2};
    }
    // The component starts once its fields are set, as after a scene load.
    // The store page opens directly unless the parent gate is asked for.
    _0MainScipt& startMenu(bool parentGate = false) {
        cc::GameObject& holder = engine.graph().create("Menu");
        holder.setActive(false);
        auto& m = holder.add<_0MainScipt>();
        m.parentGate = parentGate;
        m.PlayBtn = *play;
        m.RateUsbtn = *rate;
        m.PrivacyBtn = *privacy;
        m.PolicyImage = *notice;
        m.ExitBox = *exitBox;
        // The start has run when this returns: tests read its effects, such as the hidden dialog,
        // without stepping a frame.
        holder.setActive(true);
        return m;
    }
    // Call it before reading panel, which is null until then. The buttons it hides are the menu's
    // own rate and privacy buttons, so both components act on the same objects.
    PrivacyPolicy& secondNotice() {
        cc::GameObject& holder = engine.graph().create("Privacy");
        auto& p = holder.add<PrivacyPolicy>();
        panel = &engine.graph().create("PrivacyPanel");
        panel->setActive(false);
        p.PrivacyImage = *panel;
        p.CloseBtns = engine.graph().create("CloseBtns");
        p.arrayOfButtonsToHide = {*rate, *privacy};
        return p;
    }
    // The second frame, with the key up, ends the press, so the next call counts as a new one.
    void backKeyFrame() {
        engine.input().backKey(true);
        engine.step();
        engine.input().backKey(false);
        engine.step();
    }
    // Play is judged by interactable, the other two by enabled. PlayBtnPressed is checked on the
    // opposite flags, Play's enabled and the rate button's interactable, so its test reads them
    // directly.
    [[nodiscard]] bool menuResponds() const {
        return play->component<cc::Button>().interactable &&
               rate->component<cc::Button>().enabled() &&
               privacy->component<cc::Button>().enabled();
    }

    // These point into the engine's object graph and own nothing.
    cc::GameObject* play = nullptr;
    cc::GameObject* rate = nullptr;
    cc::GameObject* privacy = nullptr;
    cc::GameObject* notice = nullptr;
    cc::GameObject* exitBox = nullptr;
    cc::GameObject* panel = nullptr;
};

TEST_F(MainMenu, StartHidesTheDialogFixesTheAspectAndLogsTheBanner) {
    // Any value other than 1.5 would do; it shows that the start overwrites the aspect.
    engine.render().mainCamera().setAspect(2);
    startMenu();
    EXPECT_FALSE(exitBox->activeSelf());
    EXPECT_FLOAT_EQ(engine.render().mainCamera().aspect, 1.5f);
    EXPECT_EQ(engine.log().count("Showwing BAnner"), 1u);
}

TEST_F(MainMenu, ShowBannersLogsAgainAfterFourSeconds) {
    startMenu().showBanners();
    // The one line so far is the start's. The runs stop at 3.9 s and 4.1 s, either side of the
    // four-second delay.
    engine.run(3.9);
    EXPECT_EQ(engine.log().count("Showwing BAnner"), 1u);
    engine.run(0.2);
    EXPECT_EQ(engine.log().count("Showwing BAnner"), 2u);
}

TEST_F(MainMenu, HeldBackKeyKeepsTheDialogOpenAfterRelease) {
    startMenu();
    engine.input().backKey(true);
    engine.step();
    ASSERT_TRUE(exitBox->activeSelf());
    exitBox->setActive(false);  // held: the next frame opens it again
    engine.step();
    EXPECT_TRUE(exitBox->activeSelf());
    engine.input().backKey(false);
    engine.run(0.5);
    EXPECT_TRUE(exitBox->activeSelf());
    EXPECT_FALSE(menuResponds());
}

TEST_F(MainMenu, BackKeyIsIgnoredWhileEitherNoticeIsOpen) {
    // Both rows run on the same menu and policy, so each round has to leave them as it found them.
    struct Case {
        const char* label;
        void (*open)(_0MainScipt&, PrivacyPolicy&);
        void (*close)(_0MainScipt&, PrivacyPolicy&);
    } cases[] = {
        {"the menu's notice", [](_0MainScipt& m, PrivacyPolicy&) { m.PrivacyPolicyBtn(); },
         [](_0MainScipt& m, PrivacyPolicy&) { m.PolicyOk(); }},
        {"the privacy panel", [](_0MainScipt&, PrivacyPolicy& p) { p.PrivacyPolicyCalling(); },
         [](_0MainScipt&, PrivacyPolicy& p) { p.CloseBtn(); }},
    };
    _0MainScipt& menu = startMenu();
    PrivacyPolicy& policy = secondNotice();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.open(menu, policy);
        EXPECT_TRUE(_0MainScipt::PolicyOn);
        backKeyFrame();
        EXPECT_FALSE(exitBox->activeSelf());
        c.close(menu, policy);
        EXPECT_FALSE(_0MainScipt::PolicyOn);
        EXPECT_TRUE(menuResponds());
        backKeyFrame();
        EXPECT_TRUE(exitBox->activeSelf());
        // Closes the dialog again; left open, it would fail the next round's check that the key
        // did nothing.
        menu.NoBtn();
    }
}

TEST_F(MainMenu, PrivacyPanelHidesItsButtonsAndShowsThemAgain) {
    startMenu();
    PrivacyPolicy& policy = secondNotice();
    policy.PrivacyPolicyCalling();
    EXPECT_TRUE(panel->activeSelf());
    // The button objects themselves are deactivated, not just their Button components.
    EXPECT_FALSE(rate->activeSelf());
    EXPECT_FALSE(privacy->activeSelf());
    policy.CloseBtn();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(rate->activeSelf());
    EXPECT_TRUE(privacy->activeSelf());
    EXPECT_TRUE(engine.log().contains("Not InitializingAds"));
}

TEST_F(MainMenu, NoticeLeftOpenKeepsTheBackKeyOffInTheNextMenu) {
    // Set before the start, to show that starting a menu does not clear the flag.
    _0MainScipt::PolicyOn = true;  // a notice was open when the menu was left
    startMenu();
    backKeyFrame();
    EXPECT_FALSE(exitBox->activeSelf());
}

TEST_F(MainMenu, TapsOnTheDialog) {
    startMenu();
    backKeyFrame();
    ASSERT_TRUE(exitBox->activeSelf());

    // At y = 3 the tap is above both boxes, which end at y = 1.
    tap({0, 3, 0});
    EXPECT_TRUE(exitBox->activeSelf()) << "a tap beside both answers";
    EXPECT_FALSE(engine.app().quitRequested());

    tap({-2, 0, 0});
    EXPECT_FALSE(exitBox->activeSelf());
    EXPECT_TRUE(menuResponds());
    EXPECT_FALSE(engine.app().quitRequested());

    tap({2, 0, 0});
    EXPECT_FALSE(engine.app().quitRequested()) << "the answers work only while the dialog is up";

    // Quitting comes last because the checks before it need the request still unset.
    backKeyFrame();
    tap({2, 0, 0});
    EXPECT_TRUE(engine.app().quitRequested());
}

TEST_F(MainMenu, ATapOnNoCannotAlsoQuitThroughAnOverlappingYes) {
    // Both boxes now cover x from -3 to -1, so one tap lands in the two of them. No closes the
    // dialog, and yes must not act on that same tap.
    engine.find("yesBtn").setPosition({-2, 0, 0});
    startMenu();
    backKeyFrame();
    tap({-2, 0, 0});
    EXPECT_FALSE(exitBox->activeSelf());
    EXPECT_FALSE(engine.app().quitRequested());
}

TEST_F(MainMenu, PlayGoesToTheKitchenThroughTheLoadingScreen) {
    _0MainScipt& menu = startMenu();
    // A scale other than 1 is given first, so the reset to 1 can be seen.
    play->setLocalScale({1.2f, 1.2f, 1});
    menu.PlayBtnPressed();
    EXPECT_EQ(game::GameManager::Instance().sceneNumber, 2);
    EXPECT_FALSE(play->component<cc::Button>().enabled());
    EXPECT_TRUE(play->component<cc::Animator>().enabled());
    EXPECT_EQ(play->localScale(), (cc::Vec3{1, 1, 1}));
    EXPECT_FALSE(rate->component<cc::Button>().interactable);
    // The call itself only records scene 2 as the destination; the change to the loading screen
    // comes with this step, so the button checks are made before it.
    engine.step();
    EXPECT_EQ(scene(), "Loading");
}

TEST_F(MainMenu, RateOpensTheStorePageOfTheConfiguredApp) {
    _0MainScipt& menu = startMenu();
    menu.RateUs();
    // Changed between two calls on the same component, which shows that the id is read at each
    // press and not kept from the start.
    menu.packageId = "org.example.other";
    menu.RateUs();
    const std::vector<std::string> expected = {
        "https://apps.example.org/store/apps/details?id=org.cookiecottage.game",
        "https://apps.example.org/store/apps/details?id=org.example.other"};
    EXPECT_EQ(engine.app().recordingUrlOpener()->opened(), expected);
    EXPECT_FALSE(exitBox->activeSelf());
    EXPECT_TRUE(menuResponds()) << "the menu stays idle";
}

TEST_F(MainMenu, AMissingDialogStopsOnlyTheStep) {
    _0MainScipt& menu = startMenu();
    // The step must survive the null reference by logging an error. The buttons still respond
    // because the dialog is reached before they are switched off.
    menu.ExitBox = nullptr;
    engine.input().backKey(true);
    engine.step();
    EXPECT_GE(engine.log().errorCount(), 1u);
    EXPECT_TRUE(menuResponds()) << "the steps after the missing dialog did not run";
}

}  // namespace

namespace {

// The star asks a grown-up first; the back key that closes the question
// reaches nothing behind it, and the menu is as it was.
TEST_F(MainMenu, TheStarAsksTheParentGateAndTheMenuStaysAsItWas) {
    _0MainScipt& menu = startMenu(true);
    menu.RateUs();
    ASSERT_TRUE(game::ParentGate::isOpen(engine));
    EXPECT_TRUE(engine.app().recordingUrlOpener()->opened().empty());
    engine.input().backKey(true);
    // The key stays down for five frames on purpose: without a gate a held key opens the dialog
    // again in each frame, so the press that closed the gate must stay spent until it is released.
    frames(5);
    engine.input().backKey(false);
    engine.step();
    EXPECT_FALSE(game::ParentGate::isOpen(engine));
    EXPECT_FALSE(exitBox->activeSelf()) << "the key that closed the gate opens no dialog";
    EXPECT_TRUE(menuResponds());
    backKeyFrame();
    EXPECT_TRUE(exitBox->activeSelf()) << "the next press of the key is the menu's again";
    menu.NoBtn();

    menu.RateUs();
    const game::ParentGate& gate = *game::ParentGate::open(engine);
    // The number is typed digit by digit: 37 would tap GateKey3, GateKey7 and then GateOk.
    typeOnGate(gate.question().number);
    const std::vector<std::string> expected = {
        "https://apps.example.org/store/apps/details?id=org.cookiecottage.game"};
    // One page, though the star was pressed twice: the question closed by the back key opened
    // none.
    EXPECT_EQ(engine.app().recordingUrlOpener()->opened(), expected);
    EXPECT_TRUE(menuResponds());
}

}  // namespace
