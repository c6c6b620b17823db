/*
 * Covers the later steps of the cutting stage: moulds cut shapes out of the dough, the shapes go
 * onto the tray, and the tray goes into the oven. CutShapeCount holds the number of the next shape
 * to cut, and TrayPieceCount the shapes laid so far; both are static, so a case can set one to
 * enter the stage midway. The Moulds fixture builds the shapes and moulds, and Tray builds on it
 * with shapes that are already cut and draggable. Moulds turn and travel after a release, so cases
 * wait before reading angles and positions.
 */
#include <gtest/gtest.h>

#include "effects/ButtonEffect1.hpp"
#include "platform/tween/legacy/LegacyTweens.hpp"
#include "tests/stages/cutting/CuttingTestKit.hpp"

namespace {

using cuttingTest::Drag;
using cuttingTest::Stage;

// Differs from white in three channels, so a shape that turned white on being cut cannot be
// confused with an untouched one.
constexpr cc::Color kUncut{0.9f, 0.7f, 0.45f, 1};

class Moulds : public cuttingTest::MiniCutting, public testing::Test {
protected:
    // The controller starts in the initializer, before the shapes and moulds exist. Cases must
    // therefore call FirstMoldShow or SecondMoldShow themselves to bring the moulds in.
    Moulds() : s(stage()) {
        cc::GameObject& shapes = engine.graph().create("CutShapes");
        const cc::Vec3 at[] = {{-3, -2}, {-1, -2}, {1, -2}, {3, -2}, {-2, -3.5f}, {2, -3.5f}};
        for (int n = 1; n <= 6; ++n) {
            cc::GameObject& shape = thing(cc::numbered("Shape", n), at[n - 1], false, &shapes);
            deepCollider(shape, {1, 1});
            shape.component<cc::SpriteRenderer>().color = kUncut;
            thing(cc::numbered("TrayPiece", n), {-3.0f + n, 2.5f}, false);
        }
        for (int m = 1; m <= 3; ++m)
            deepCollider(thing(cc::numbered("mold", m), {-6.0f + 2 * m, 0.5f}, false), {1, 1});
        for (const char* o : {"PlanDough1", "PlanDough2", "cutt-piece", "cutt-piece2", "Knife",
                              "rolling-pin", "FlourLayer"})
            thing(o, {6, -1});
        flatCollider(thing("Cut2", {-6, -4}), {1, 1});
    }
    cc::Vec3 shape(int n) { return engine.find(cc::numbered("Shape", n)).position(); }
    bool white(int n) { return sprite(cc::numbered("Shape", n)).color == cc::Color{1, 1, 1, 1}; }
    float turn(const char* name) { return cc::normalizeAngle(engine.find(name).rotation()); }

    Stage& s;
};

// The count starts at 1, so "Shape2" is refused at first even with the mould right on it. The hit
// on "Shape1" is 0.1875 off centre, a fraction that float holds exactly, and raises the count to
// 2.
TEST_F(Moulds, OnlyTheNextShapeIsCut) {
    s.FirstMoldShow();
    frames(1);
    grab("mold1");
    EXPECT_TRUE(sprite("Shape1").enabled());  // the outline to cut
    carry("mold1", shape(2));
    EXPECT_EQ(Stage::CutShapeCount, 1);
    EXPECT_FALSE(white(2));
    carry("mold1", shape(1) + cc::Vec3(0.1875f, 0));
    EXPECT_TRUE(white(1));
    EXPECT_EQ(Stage::CutShapeCount, 2);
    EXPECT_TRUE(logged("Oye"));
    EXPECT_TRUE(sprite("Shape2").enabled());
    EXPECT_TRUE(hasDrag("mold1"));
}

// A mould is good for two cuts: the second takes the count to 3 and ends its drag even though the
// button is still down. After the release it goes home without a collider, and "mold2" takes over.
TEST_F(Moulds, TwoCutsInOnePressSendTheMouldHome) {
    s.FirstMoldShow();
    frames(1);
    const cc::Vec3 home = engine.find("mold1").position();
    grab("mold1");
    carry("mold1", shape(1));
    carry("mold1", shape(2));
    EXPECT_EQ(Stage::CutShapeCount, 3);
    EXPECT_FALSE(hasDrag("mold1"));
    release();
    seconds(0.6);
    EXPECT_EQ(engine.find("mold1").position(), home);
    EXPECT_EQ(sprite("mold1").sortingOrder, 10);
    EXPECT_TRUE(hasDrag("mold2"));
    EXPECT_NE(engine.find("mold2").get<game::ButtonEffect1>(), nullptr);
    EXPECT_EQ(engine.find("mold1").get<cc::Collider>(), nullptr);
}

// After one cut the mould still has "Shape2" to do. Dropped away from it, the mould rests at order
// 10 with its idle tween running, and the outline stays hidden until the next grab.
TEST_F(Moulds, AMouldReleasedBetweenItsCutsHidesAndShowsItsSecondShape) {
    s.FirstMoldShow();
    frames(1);
    grab("mold1");
    carry("mold1", shape(1));
    carry("mold1", {0, 3});
    release();
    seconds(0.3);
    EXPECT_FALSE(sprite("Shape2").enabled());
    EXPECT_EQ(sprite("mold1").sortingOrder, 10);
    EXPECT_TRUE(engine.legacyTweens().isTweening(engine.find("mold1")));

    grab("mold1");
    EXPECT_TRUE(sprite("Shape2").enabled());
    carry("mold1", shape(2));
    EXPECT_EQ(Stage::CutShapeCount, 3);
}

TEST_F(Moulds, TheLastCutTurnsMouldThreeWhileItStartsHome) {
    // Enters at the second layer, where shape 5 is next. The count is set before the mould is
    // shown, and the two cuts take it to 7.
    Stage::CutShapeCount = 5;
    s.SecondMoldShow();
    frames(1);  // the wobble takes its start angle at its first frame
    EXPECT_NEAR(turn("mold3"), 95, 1);
    grab("mold3");
    seconds(0.3);
    EXPECT_NEAR(turn("mold3"), 0, 1e-3);  // set to the shape
    carry("mold3", shape(5));
    carry("mold3", shape(6));
    EXPECT_EQ(Stage::CutShapeCount, 7);
    release();
    seconds(0.6);
    EXPECT_NEAR(turn("mold3"), 90, 1e-3);
    EXPECT_FALSE(sprite("PlanDough2").enabled());
    EXPECT_TRUE(sprite("cutt-piece2").enabled());
    EXPECT_EQ(hint(), "HandAnim6");
    EXPECT_TRUE(hasDrag("Shape5") && hasDrag("Shape6"));
    // Shapes 1 to 4 belong to the first layer, so finishing the second must not unlock them.
    EXPECT_FALSE(hasDrag("Shape4"));
}

// Turned to the shape while carried, mould 3 turns back by 90 degrees when it
// comes home empty, and wobbles about there again.
TEST_F(Moulds, AMissedReleaseTurnsMouldThreeBack) {
    Stage::CutShapeCount = 5;
    s.SecondMoldShow();
    frames(1);  // the wobble takes its start angle at its first frame
    grab("mold3");
    seconds(0.3);
    carry("mold3", {0, 3});
    release();
    seconds(0.3 + 0.3);
    // The wobble swings 5 degrees either side of 90, and where it stands now depends on when it
    // began, so any angle from 85 to 95 is right.
    EXPECT_GE(turn("mold3"), 85 - 1e-3);
    EXPECT_LE(turn("mold3"), 95 + 1e-3);
    EXPECT_FALSE(sprite("Shape5").enabled());
    EXPECT_EQ(sprite("mold3").sortingOrder, 10);
}

// Starts where the moulds leave off: shapes white and draggable. One tray place is turned by 90
// degrees, so a case can tell whether a shape takes on the angle of its place.
class Tray : public Moulds {
protected:
    Tray() {
        for (int n = 1; n <= 6; ++n) {
            sprite(cc::numbered("Shape", n)).color = {1, 1, 1, 1};
            engine.find(cc::numbered("Shape", n)).add<Drag>();
        }
        engine.find("TrayPiece3").setRotation(90);
    }
    cc::Vec3 place(int n) { return engine.find(cc::numbered("TrayPiece", n)).position(); }
    // Returns while the shape is still turning into place; callers that need the finished landing
    // wait about half a second.
    void lay(int n, cc::Vec3 at) {
        grab(cc::numbered("Shape", n));
        carry(cc::numbered("Shape", n), at);
        release();
    }
    float handAlpha() { return sprite("HandIndication").color.a; }
};

TEST_F(Tray, ShapesGoInAnyOrderEachOnlyOnItsPlace) {
    lay(2, place(2) + cc::Vec3(0, 3.5f));  // out of a child's reach
    EXPECT_EQ(Stage::TrayPieceCount, 0);
    seconds(0.3);
    EXPECT_EQ(sprite("Shape2").sortingOrder, 15);
    EXPECT_FALSE(sprite("TrayPiece2").enabled());

    // Mixes both layers and starts with the turned place, so nothing can depend on the shapes'
    // numbers.
    const int order[] = {3, 6, 1, 5, 2, 4};
    for (int i = 0; i < 6; ++i) {
        lay(order[i], place(order[i]) + cc::Vec3(0, 0.375f));
        // Orders follow the landings, not the numbers: shape 3 lands first and gets 15, shape 4
        // lands last and gets 20.
        EXPECT_EQ(sprite(cc::numbered("Shape", order[i])).sortingOrder, 15 + i) << order[i];
        seconds(0.5);
    }
    EXPECT_EQ(Stage::TrayPieceCount, 6);
    EXPECT_NEAR(turn("Shape3"), 90, 1e-3);
}

// The third and fourth shapes both finish turning when four are already counted, so each could
// start the next phase; the counts of one rule that out. The hand's alpha drops to 0 at a landing
// and is back at 1 once a phase has begun.
TEST_F(Tray, TheFourthAndTheSixthStartTheirPhaseOnceAndBringTheHandBack) {
    lay(1, place(1));
    EXPECT_EQ(handAlpha(), 0);
    lay(2, place(2));
    lay(3, place(3));
    lay(4, place(4));  // while the third is still turning
    seconds(0.5);
    EXPECT_EQ(count("First Cuts On Tray"), 1);
    EXPECT_EQ(count("Hand Ind1"), 1);
    EXPECT_TRUE(Stage::DoughCut2);
    EXPECT_TRUE(hasDrag("Cut2"));
    EXPECT_EQ(handAlpha(), 1);

    lay(5, place(5));
    EXPECT_EQ(handAlpha(), 0);
    lay(6, place(6));
    seconds(0.5);
    EXPECT_EQ(count("LAst Cuts On Tray"), 1);
    // The later landings also leave the count above four, which must not start the first phase
    // again.
    EXPECT_EQ(count("First Cuts On Tray"), 1);
    EXPECT_EQ(handAlpha(), 1);
    EXPECT_TRUE(engine.find("door_Oven").component<cc::Collider>().enabled());
    EXPECT_EQ(errors(), 0);
}

// No cheer for the tray: only its landing is heard, and the oven's sounds come later.
TEST_F(Tray, TheTrayLandsInTheOvenWithoutACheer) {
    engine.find("tray").add<Drag>();
    const cc::Vec3 oven = engine.find("TrayShadow").position();
    grab("tray");
    // Just out of reach at 0.41; the drop at 0.375 below lands.
    carry("tray", oven + cc::Vec3(0.41f, 0));
    EXPECT_TRUE(hasDrag("tray"));
    // Taken after the miss and before the landing, so the differences belong to the landing alone.
    const int cheers = plays("Cheer1");
    const int landings = plays("DropSound1");
    carry("tray", oven + cc::Vec3(0.375f, 0));
    EXPECT_FALSE(hasDrag("tray"));
    EXPECT_EQ(plays("Cheer1"), cheers);
    EXPECT_EQ(plays("DropSound1"), landings + 1);
    release();
    seconds(0.5);
    EXPECT_TRUE(engine.find("tray").component<cc::Animator>().enabled());
    seconds(1.2);
    EXPECT_EQ(plays("Oven"), 1);
}

}  // namespace
