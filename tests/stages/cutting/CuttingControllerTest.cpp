/*
 * Checks the cutting stage's controller from outside: cases tap objects, call its step methods
 * directly and let time pass, then read sprites, colliders, animators, sounds and log lines.
 * MiniCutting supplies the scene and stage() starts the controller in it, so objects a case adds
 * for the start itself must exist before that call. Progress lives in static members of the
 * controller, which outlast its object; the first case covers how a new start resets them.
 */
#include <gtest/gtest.h>

#include "frame/Fader.hpp"
#include "tests/stages/cutting/CuttingTestKit.hpp"

namespace {

using cuttingTest::Drag;
using cuttingTest::Stage;

class CuttingController : public cuttingTest::MiniCutting, public testing::Test {
protected:
    cc::Vec3 at(const char* name) { return engine.find(name).position(); }
    bool colliderOn(const char* name) {
        return engine.find(name).component<cc::Collider>().enabled();
    }
    bool drawerOpen() { return engine.find("Drawer").component<cc::Animator>().getBool("IsOpen"); }
    const std::string& fridgeSprite() { return sprite("Fridge Front").sprite.name; }
};

TEST_F(CuttingController, ASecondVisitStartsAtStepOneWithTheFirstCheer) {
    Stage& first = stage();
    for (int i = 0; i < 3; ++i) first.CheerSound();
    // These statics survive the destruction of the object, so each gets a value other than its
    // starting one. If the second start forgot one of them, the old value would show below.
    Stage::ObjectCount = 6;
    Stage::HandIndCount = 5;
    Stage::CutShapeCount = 7;
    Stage::TrayPieceCount = 6;
    Stage::ObjectOnTable = true;
    Stage::RollingPinRect = false;
    Stage::DoughCut2 = true;
    engine.find("Cutting Sceen").destroy();
    frames(1);

    Stage& second = stage();
    EXPECT_EQ(Stage::ObjectCount, 0);
    EXPECT_EQ(Stage::HandIndCount, 0);
    EXPECT_EQ(Stage::CutShapeCount, 1);
    EXPECT_EQ(Stage::TrayPieceCount, 0);
    EXPECT_FALSE(Stage::ObjectOnTable);
    EXPECT_TRUE(Stage::RollingPinRect);
    EXPECT_FALSE(Stage::DoughCut2);
    EXPECT_FALSE(engine.graph().find("Bar"));  // hidden, shown 1.5 s later
    second.CheerSound();
    // One play from each visit. The first visit got as far as the third cheer, so a counter
    // carried over would have played Cheer4 instead.
    EXPECT_EQ(plays("Cheer1"), 2);
    EXPECT_EQ(plays("Cheer4"), 0);
    seconds(1.5);
    EXPECT_TRUE(engine.graph().find("Bar"));
}

TEST_F(CuttingController, TheThirteenthCheerIsTheFirstAgain) {
    Stage& s = stage();
    for (int i = 0; i < 12; ++i) s.CheerSound();
    // The counter wraps to 0 after the twelfth cheer, so it never points past the last clip. The
    // next call plays Cheer1 for the second time.
    EXPECT_EQ(s.cheerCount, 0);
    s.CheerSound();
    EXPECT_EQ(plays("Cheer1"), 2);
    for (int n = 2; n <= 12; ++n) EXPECT_EQ(plays(cc::numbered("Cheer", n)), 1) << n;
}

TEST_F(CuttingController, FridgeAndDrawerTakeTurnsAndLockAfterDoorClosed) {
    Stage& s = stage();
    tap(at("Fridge Front"));
    EXPECT_EQ(fridgeSprite(), "fridge_open");
    EXPECT_FALSE(colliderOn("Fridge Front"));
    EXPECT_TRUE(colliderOn("Drawer"));
    tap(at("Fridge Front"));  // open: not tappable until the drawer has been
    EXPECT_EQ(plays("Doors Btn Sound"), 1);

    tap(at("Drawer"));
    EXPECT_TRUE(drawerOpen());
    EXPECT_EQ(fridgeSprite(), "fridge_closed");
    EXPECT_FALSE(colliderOn("Drawer"));
    EXPECT_TRUE(colliderOn("Fridge Front"));
    tap(at("Drawer"));
    EXPECT_EQ(plays("Doors Btn Sound"), 2);

    tap(at("Fridge Front"));
    EXPECT_FALSE(drawerOpen());
    EXPECT_EQ(plays("Doors Btn Sound"), 3);

    s.DoorClosed();
    // After DoorClosed() neither door reacts, whichever is tapped first: the sound count stays at
    // 3 and both remain shut.
    for (const char* door : {"Fridge Front", "Drawer", "Fridge Front", "Drawer"}) tap(at(door));
    EXPECT_EQ(plays("Doors Btn Sound"), 3);
    EXPECT_EQ(fridgeSprite(), "fridge_closed");
    EXPECT_FALSE(drawerOpen());
}

// The doors' taps look at depth -5: a fridge whose collider lies at 0 is not hit.
TEST_F(CuttingController, AFridgeTapCountsOnlyAtTheDoorsDepth) {
    engine.find("Fridge Front").setPosition({-6, 3, 0});
    stage();
    tap({-6, 3, 0});
    EXPECT_EQ(plays("Doors Btn Sound"), 0);
    // The collider is switched off when the fridge opens, so finding it still on confirms that the
    // tap did nothing.
    EXPECT_TRUE(colliderOn("Fridge Front"));
}

TEST_F(CuttingController, TheOvenDoorOpensOnceAndOnlyAfterTheSixthShape) {
    cc::GameObject& shapes = engine.graph().create("CutShapes");
    // Shape n stands at x = -3 + n, so Shape4 is at (1, -2). It must still be there after the
    // shapes move under the tray at (5, -4): the new parent may not shift them in the world.
    for (int n = 1; n <= 6; ++n) thing(cc::numbered("Shape", n), {-3.0f + n, -2}, false, &shapes);
    Stage& s = stage();
    // The kit creates the oven door with its collider off, so a tap before OvenProcessStart() hits
    // nothing.
    tap(at("door_Oven"));
    EXPECT_EQ(plays("Doors Btn Sound"), 0);
    EXPECT_FALSE(hasDrag("tray"));

    s.OvenProcessStart();
    EXPECT_TRUE(sprite("OvenDoorInd").enabled());
    EXPECT_EQ(shapes.parent(), &engine.find("tray"));
    EXPECT_EQ(engine.find("Shape4").position(), cc::Vec3(1, -2));
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(sprite(cc::numbered("Shape", n)).sortingOrder, 22);

    tap(at("door_Oven"));
    EXPECT_EQ(plays("Doors Btn Sound"), 1);
    EXPECT_FALSE(sprite("OvenDoorInd").enabled());
    EXPECT_TRUE(engine.find("door_Oven").component<cc::Animator>().enabled());
    EXPECT_TRUE(hasDrag("tray"));
    EXPECT_EQ(hint(), "HandAnim8");
    tap(at("door_Oven"));
    EXPECT_EQ(plays("Doors Btn Sound"), 1);
    EXPECT_EQ(errors(), 0);
}

TEST_F(CuttingController, TheOvenClosesAndBringsInTheNextButton) {
    Stage& s = stage();
    s.OvenClose();
    // At 1.2 s the door is closing and the stage is not over yet. The end is looked for at 1.2 +
    // 5.5 = 6.7 s.
    seconds(1.2);
    EXPECT_EQ(plays("Oven"), 1);
    EXPECT_EQ(engine.find("door_Oven").component<cc::Animator>().pendingState(), "DoorOven Close");
    EXPECT_EQ(sprite("door_Oven").sortingOrder, 25);
    EXPECT_FALSE(logged("Sceen Over"));
    seconds(5.5);
    EXPECT_TRUE(logged("Sceen Over"));
    EXPECT_FALSE(sprite("light").enabled());
    EXPECT_EQ(plays("YourRBest"), 1);
    EXPECT_EQ(plays("TaskSound"), 1);
    EXPECT_TRUE(engine.find("NextSceenBtn").component<cc::Animator>().enabled());
}

// After the second layer starts the hand points at step 1 again; once the
// half is on the board it jumps to the flour's hint, not the knife's.
TEST_F(CuttingController, TheSecondLayerRestartsTheHintsAndSkipsToTheFlour) {
    thing("cutt-piece", {0, 0});
    thing("FlourLayer", {0, 0});
    thing("Flour", {4, -2});
    // The this-> is needed because the new local has the same name as the method and hides it in
    // its own initialiser.
    cc::GameObject& pieces = this->pieces();
    thing("Cut1", {-1.08f, -2.11f}, true, &pieces);
    flatCollider(thing("Cut2", {-4, -2}, true, &pieces), {1.5f, 1.5f});
    pieces.setActive(true);
    Stage& s = stage();
    // Starting from a late step makes the jump back to HandAnim1 the work of SecondDoughLayer().
    Stage::HandIndCount = 6;

    s.SecondDoughLayer();
    EXPECT_EQ(hint(), "HandAnim1");
    EXPECT_TRUE(logged("Hand Ind1"));
    EXPECT_TRUE(Stage::DoughCut2 && Stage::ObjectOnTable && Stage::RollingPinRect);
    EXPECT_FALSE(sprite("cutt-piece").enabled());
    EXPECT_FALSE(sprite("FlourLayer").enabled());

    grab("Cut2");
    // This is exactly where Cut1 stands, the landing spot for Cut2 in the second layer.
    carry("Cut2", {-1.08f, -2.11f});
    EXPECT_TRUE(logged("Cut2 On Woden Board"));
    release();
    seconds(0.5);
    EXPECT_EQ(hint(), "HandAnim4");
    EXPECT_TRUE(hasDrag("Flour"));
    EXPECT_EQ(errors(), 0);
}

TEST_F(CuttingController, NextLevelFadesToOpaqueBlackByDefault) {
    Stage& s = stage();
    s.NextLevel();
    auto& fader = engine.find("Fader").component<game::Fader>();
    const cc::Color black{0, 0, 0, 1};
    EXPECT_TRUE(fader.fadeColor == black);
    EXPECT_FLOAT_EQ(fader.fadeDamp, 0.65f);
}

}  // namespace
