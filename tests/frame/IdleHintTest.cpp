#include <gtest/gtest.h>

#include <string>

#include "frame/IdleHint.hpp"
#include "frame/PointingHand.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "services/parentgate/ParentGate.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace {

class IdleHints : public frameTest::GameEngine, public testing::Test {
protected:
    void load(const std::string& scene) {
        ASSERT_TRUE(
            engine.scenes().loadFileNow(std::string(CC_SOURCE_DIR) + "/scenes/" + scene + ".json"));
        m_start = engine.timeline().now();
    }
    // Frames of 1/fps s until `s` seconds have passed since the scene was loaded.
    void until(double s, int fps = 60) {
        while (cc::toSeconds(engine.timeline().now() - m_start) < s - 1e-9)
            engine.step(cc::kTicksPerSecond / fps);
    }
    cc::GameObject& hand() { return engine.find("Idle Hand"); }
    [[nodiscard]] std::string shownOn() {
        const cc::GameObject* o = hand().component<game::IdleHint>().shownOn();
        const bool drawn = hand().component<cc::SpriteRenderer>().enabled();
        EXPECT_EQ(drawn, o != nullptr) << "the hand is drawn exactly while it shows something";
        return o ? o->name() : "";
    }
    [[nodiscard]] bool fingertipOn(const std::string& name) {
        const auto bounds = engine.find(name).component<cc::Collider>().bounds();
        return bounds && bounds->containsXY(game::fingertipOf(hand()).xy());
    }
    [[nodiscard]] bool fingertipNear(const std::string& name, float radius) {
        return cc::distance(game::fingertipOf(hand()), engine.find(name).position()) <= radius;
    }
    void touchNothing() {
        tap({0, -4.5f, 0});  // the bare table
    }

private:
    cc::Ticks m_start = 0;
};

// The first kitchen's child who has done nothing is shown the cupboard of the
// first thing to fetch after 5 s, and once it is open, 10 s later, the thing
// led to its place: as long at 30, 60 or 144 frames a second.
TEST_F(IdleHints, AKitchenShowsItsFirstCupboardAfterFiveSecondsThenWhatIsInIt) {
    for (const int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        load("kitchen1");
        until(4.95, fps);
        EXPECT_EQ(shownOn(), "");
        until(5.01, fps);
        ASSERT_EQ(shownOn(), "DoorBtn2");
        EXPECT_TRUE(fingertipOn("DoorBtn2"));

        tap(engine.find("Cupboard2").position());
        EXPECT_EQ(shownOn(), "") << "a touch hides it at once";
        const double touched = 5.01 + 2.0 / 60;
        until(touched + 9.95, fps);
        EXPECT_EQ(shownOn(), "");
        until(touched + 10.02, fps);
        ASSERT_EQ(shownOn(), "PickObj1");
        EXPECT_TRUE(fingertipOn("PickObj1"));
        until(touched + 10.02 + 1.1, fps);
        EXPECT_TRUE(fingertipNear("Shadow1", 0.5f)) << "led to its place on the table";
    }
}

// The other stages wait 10 s from their start, and 10 s after every touch.
TEST_F(IdleHints, OtherStagesWaitTenSecondsFromTheStartAndFromEveryTouch) {
    load("cutting");
    until(9.95);
    EXPECT_EQ(shownOn(), "");
    until(10.02);
    const std::string first = shownOn();
    EXPECT_TRUE(first == "Fridge Front" || first == "Drawer") << first;
    until(12);
    touchNothing();
    until(12 + 9.95);
    EXPECT_EQ(shownOn(), "");
    until(12 + 10.1);
    EXPECT_EQ(shownOn(), first);
}

// While the stage's own hand shows the step, or there is nothing to do, the
// idle hand stays away.
TEST_F(IdleHints, NothingWhileTheStageShowsAStepOrNothingIsToBeDone) {
    load("kitchen1");
    cc::SpriteRenderer& stageHand = engine.find("IngInd1").component<cc::SpriteRenderer>();
    stageHand.setEnabled(true);
    until(8);
    EXPECT_EQ(shownOn(), "");
    stageHand.setEnabled(false);
    until(8.6);
    EXPECT_EQ(shownOn(), "DoorBtn2");
    stageHand.setEnabled(true);
    until(9.2);
    EXPECT_EQ(shownOn(), "") << "the stage's hand came back";

    load("decor");  // the rate pop-up: the stage waits for a grown-up's answer
    until(15);
    EXPECT_EQ(shownOn(), "");
}

// While the question for grown-ups is up, the hand shows nothing behind it,
// and the child's ten seconds start again when it goes.
TEST_F(IdleHints, NothingBehindTheParentGate) {
    load("cutting");
    game::ParentGate::ask(engine, "https://apps.example.org/store");
    until(15);
    EXPECT_EQ(shownOn(), "");
    engine.find(game::ParentGate::kObjectName).component<game::ParentGate>().close();
    until(15 + 9.9);
    EXPECT_EQ(shownOn(), "");
    until(15 + 10.2);
    EXPECT_NE(shownOn(), "");
}

}  // namespace
