/*
 * Plays the game's scene flow through the engine: splash or hand-over, then the loading screen, a
 * tap, and the target scene. The singleton GameManager links the stages: a hand-over writes
 * sceneNumber, and the loading screen's tap goes to that scene. Time advances only through
 * engine.run or engine.step, so the tests check just before and just after each moment that
 * matters. GameManager state has to start fresh for each test, since the expected counts begin at
 * 0.
 */
#include <gtest/gtest.h>

#include "frame/GameManager.hpp"
#include "frame/LoadingScript.hpp"
#include "frame/NextSceneCalling.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ui/Image.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace {

using game::GameManager;
using game::LoadingScript;
using game::NextSceneCalling;

class SceneSequence : public frameTest::GameEngine, public testing::Test {
protected:
    // The build list has to be in place before a test body runs, because the tests load scenes by
    // index as well as by name.
    SceneSequence() { useBuildList(); }

    // Looked up at each call instead of being kept, since every visit loads the scene anew.
    LoadingScript& loader() { return engine.find("Loader").component<LoadingScript>(); }
    cc::Image& image(const char* name) { return engine.find(name).component<cc::Image>(); }
    // A visit of the loading screen up to the moment it accepts a tap.
    void visitLoadingScreen() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(engine.scenes().loadNow(1));
        engine.run(4.1);
        ASSERT_TRUE(loader().AllowLoad);
    }
};

TEST_F(SceneSequence, GameManagerIsMadeOnceWithItsInitialValues) {
    GameManager& first = GameManager::Instance();
    EXPECT_EQ(&first, &GameManager::Instance());
    EXPECT_EQ(first.LayerColor, 4);
    EXPECT_EQ(first.sceneNumber, 0);
    EXPECT_EQ(first.currentaddnumber, 0);
}

TEST_F(SceneSequence, EachVisitCountsOnceWhenTheFirstHalfIsFull) {
    // Odd counts request the interstitial: the 1st, 3rd, ... visit, not the 2nd.
    // The fixtures carry no ad service, so each request shows as the guarded
    // call's error line.
    auto requests = [&] {
        // Counts over the whole log so far, so the result is a running total and not the requests
        // of one visit.
        std::size_t n = 0;
        for (const auto& line : engine.log().lines())
            if (line.error && line.text.find("showSuccessInterstitial") != std::string::npos) ++n;
        return n;
    };
    // Running totals: visit 1 requests, visit 2 adds nothing, visit 3 requests again.
    const std::size_t expectedRequests[] = {1, 1, 2};
    for (int visit = 1; visit <= 3; ++visit) {
        ASSERT_TRUE(engine.scenes().loadNow(1));
        // Stops just short of the half-way point near 2 s; the next 0.2 s crosses it, and the
        // count rises there.
        engine.run(1.9);
        EXPECT_EQ(GameManager::Instance().currentaddnumber, visit - 1) << "visit " << visit;
        EXPECT_LT(image("Fill").fillAmount, 0.5f);
        engine.run(0.2);
        EXPECT_EQ(GameManager::Instance().currentaddnumber, visit) << "visit " << visit;
        EXPECT_GT(image("Fill").fillAmount, 0.5f) << "the second half follows at once";
        EXPECT_FALSE(loader().AllowLoad);
        // Reaches 4.1 s, when the bar is done, to show that the second half adds no further count.
        engine.run(2.0);
        EXPECT_EQ(GameManager::Instance().currentaddnumber, visit);
        EXPECT_EQ(requests(), expectedRequests[visit - 1]) << "visit " << visit;
    }
}

TEST_F(SceneSequence, TapsWhileFillingDoNothingAndOnlyTheFirstTapAfterLoads) {
    GameManager::Instance().sceneNumber = 3;
    ASSERT_TRUE(engine.scenes().loadNow(1));
    EXPECT_FLOAT_EQ(image("Fill").fillAmount, 0) << "the bar starts empty whatever the scene set";
    cc::GameObject& bar = engine.find("Bar");
    cc::GameObject& caption = engine.find("Loading");
    cc::GameObject& adCaption = engine.find("LoadingAd");
    // 234 frames at 60 a second make 3.9 s, just short of the moment when a tap is accepted.
    // Tapping before each step gives any load wrongly requested a frame in which to show.
    for (int frame = 0; frame < 234; ++frame) {  // 3.9 s
        loader().OnPressedTapToContinue();
        engine.step();
        ASSERT_EQ(scene(), "Loading") << "frame " << frame;
    }
    engine.run(0.2);
    ASSERT_TRUE(loader().AllowLoad);
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_FALSE(caption.activeSelf());
    EXPECT_FALSE(adCaption.activeSelf());
    EXPECT_TRUE(engine.find("TapToContinue").activeSelf());

    loader().OnPressedTapToContinue();
    // Changing the target between the two taps makes a second load visible: it would end in "Four"
    // instead of "Three".
    GameManager::Instance().sceneNumber = 4;
    loader().OnPressedTapToContinue();  // the same frame: must not load again
    EXPECT_FALSE(loader().AllowLoad);
    // The requested load takes effect in this step.
    engine.step();
    EXPECT_EQ(scene(), "Three");
}

TEST_F(SceneSequence, CaptionsFollowReachability) {
    struct Case {
        cc::Reachability reach;
        bool loadingEnabled, loadingAdEnabled;
    } cases[] = {
        {cc::Reachability::NotReachable, true, false},
        {cc::Reachability::ViaCarrier, false, true},
        {cc::Reachability::ViaLocalNetwork, false, true},
    };
    for (const Case& c : cases) {
        engine.app().setReachability(c.reach);
        // Reachability is set before the load and the captions are checked with no frame in
        // between, so they have to be right as soon as the scene is loaded.
        ASSERT_TRUE(engine.scenes().loadNow(1));
        EXPECT_EQ(image("Loading").enabled(), c.loadingEnabled);
        EXPECT_EQ(image("LoadingAd").enabled(), c.loadingAdEnabled);
        // Offline the bar still fills and the screen still goes on.
        engine.run(4.1);
        EXPECT_TRUE(loader().AllowLoad);
    }
}

TEST_F(SceneSequence, TheLaterHandOverWithinTheSecondWins) {
    ASSERT_TRUE(engine.scenes().loadNow("Kitchen"));
    auto& handOver = engine.find("Hand-over").component<NextSceneCalling>();
    handOver.CallingFromOtherScene(3);
    engine.run(0.5);
    // The target is replaced at once, but the wait still runs from the first call: 0.95 s in, the
    // kitchen is still there, and at 1.05 s the loading screen has come. A wait restarted here
    // would last until 1.5 s.
    handOver.CallingFromOtherScene(4);
    EXPECT_EQ(GameManager::Instance().sceneNumber, 4);
    engine.run(0.45);
    EXPECT_EQ(scene(), "Kitchen") << "the loading screen comes 1 s after the call";
    engine.run(0.1);
    EXPECT_EQ(scene(), "Loading");
    engine.run(4.1);
    loader().OnPressedTapToContinue();
    engine.step();
    EXPECT_EQ(scene(), "Four");
}

TEST_F(SceneSequence, AHandOverDiesWithItsScene) {
    ASSERT_TRUE(engine.scenes().loadNow("Kitchen"));
    engine.find("Hand-over").component<NextSceneCalling>().CallingFromOtherScene(3);
    ASSERT_TRUE(engine.scenes().loadNow("Zero"));
    // Longer than the 1 s wait, so a surviving hand-over would have loaded the loading screen by
    // now. The scene number was written at the call itself and therefore stays.
    engine.run(1.5);
    EXPECT_EQ(scene(), "Zero");
    EXPECT_EQ(GameManager::Instance().sceneNumber, 3);
}

TEST_F(SceneSequence, HandOverSceneFixesTheCameraAspect) {
    ASSERT_TRUE(engine.scenes().loadNow("Zero"));
    EXPECT_FLOAT_EQ(engine.render().mainCamera().aspect, 1.5f) << "the scene set 2";
}

TEST_F(SceneSequence, AfterTheSplashAFreshProcessGoesOnToIndexZero) {
    ASSERT_TRUE(engine.scenes().loadStart());
    // The splash lasts about 3 s: still there at 2.9 s, gone at 3.1 s.
    engine.run(2.9);
    EXPECT_EQ(scene(), "Splash");
    engine.run(0.2);
    ASSERT_EQ(scene(), "Loading");
    engine.run(4.1);
    loader().OnPressedTapToContinue();
    engine.step();
    // Nothing has set sceneNumber, so its initial 0 picks the target.
    EXPECT_EQ(scene(), "Zero");
    EXPECT_EQ(engine.scenes().activeBuildIndex(), 0);
}

TEST_F(SceneSequence, SceneNumberOutlivesTheLoads) {
    ASSERT_TRUE(engine.scenes().loadNow("Kitchen"));
    engine.find("Hand-over").component<NextSceneCalling>().CallingFromOtherScene(3);
    engine.run(1.1);
    ASSERT_EQ(scene(), "Loading");
    engine.run(4.1);
    loader().OnPressedTapToContinue();
    engine.step();
    ASSERT_EQ(scene(), "Three");

    // No hand-over precedes this visit, so the target can only come from the sceneNumber left by
    // the first.
    visitLoadingScreen();
    loader().OnPressedTapToContinue();
    engine.step();
    EXPECT_EQ(scene(), "Three") << "the second visit goes where the first went";
    EXPECT_EQ(GameManager::Instance().currentaddnumber, 2);
}

}  // namespace
