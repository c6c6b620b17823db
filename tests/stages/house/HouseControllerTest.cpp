/*
 * Checks the rules of the house stage's controller: which door a tap opens, how cheers and hints
 * count up, how tray pieces follow one another, and how the stage mirrors and ends. A test calls
 * `house()` to get the running controller, then taps, places pieces or calls its methods, and lets
 * time pass before it reads the scene. The progress counters are static and starting the
 * controller resets them, so a test that needs a particular count sets it after `house()`. Only
 * the reset test sets them before.
 */
#include <gtest/gtest.h>

#include "tests/stages/house/HouseTestKit.hpp"

namespace {

using game::S3_MakingHouse;

// Door 1 is the freezer, whose state shows in its sprite name; doors 2 to 5 are cupboards, asked
// about through `isOpen()`. Positions are read afresh on each call, so `door()` follows a door
// that `moveDoor()` has shifted.
class HouseController : public houseTest::MiniHouse, public testing::Test {
protected:
    cc::Vec3 door(int d) { return at(cc::numbered("DoorBtn", d)).position(); }
    const std::string& freezerSprite() { return spriteOf("DoorBtn1").sprite.name; }
    void moveDoor(int d, cc::Vec3 to) { at(cc::numbered("DoorBtn", d)).setPosition(to); }
};

TEST_F(HouseController, OfTwoOverlappingClosedCupboardsTheHigherOpens) {
    house();
    moveDoor(3, door(2) + cc::Vec3{0.5f, 0, 0});
    // Halfway between the two centres, 0.25 from each, so the tap lies on both colliders.
    tap(door(2) + cc::Vec3{0.25f, 0, 0});
    EXPECT_TRUE(isOpen(3));
    EXPECT_FALSE(colliderOn("DoorBtn3"));
    EXPECT_FALSE(isOpen(2));
    EXPECT_TRUE(colliderOn("DoorBtn2"));
}

TEST_F(HouseController, ACupboardTapThatAlsoHitsTheFreezerLeavesOnlyTheFreezerOpen) {
    house();
    moveDoor(4, door(1) + cc::Vec3{0.5f, 0, 0});
    tap(door(1) + cc::Vec3{0.25f, 0, 0});
    EXPECT_EQ(freezerSprite(), "freezer_open");
    EXPECT_FALSE(colliderOn("DoorBtn1"));
    for (int d = 2; d <= 5; ++d) {
        EXPECT_FALSE(isOpen(d)) << d;
        EXPECT_TRUE(colliderOn(cc::numbered("DoorBtn", d))) << d;
    }
    // Both doors answered the tap, one sound each, although only the freezer is left open.
    EXPECT_EQ(plays("Doors Btn Sound"), 2);
}

TEST_F(HouseController, OnlyAFreshPressOnAClosedDoorOpensIt) {
    house();
    tap(door(3));
    EXPECT_TRUE(isOpen(3));
    EXPECT_EQ(freezerSprite(), "freezer_closed");
    tap(door(3));  // open: its collider is off
    // Pressed without letting go, so that the pointer can slide over door 4 while still held; a
    // tap there would count as a new press.
    press(door(5));
    frames(5);  // held: no new press
    moveTo(door(4));
    release();
    EXPECT_TRUE(isOpen(5));
    EXPECT_FALSE(isOpen(4));
    EXPECT_FALSE(isOpen(3));
    // One sound for door 3 and one for door 5. The tap on the open door and the slide over door 4
    // added none.
    EXPECT_EQ(plays("Doors Btn Sound"), 2);

    tap(door(1));
    // The freezer is already open and its collider is off, so the count rises only from 2 to 3.
    tap(door(1));
    EXPECT_EQ(plays("Doors Btn Sound"), 3);
    tap(door(2));  // a cupboard shuts the freezer again
    EXPECT_EQ(freezerSprite(), "freezer_closed");
    EXPECT_TRUE(colliderOn("DoorBtn1"));
}

TEST_F(HouseController, TheThirteenthCheerIsTheFirstAgain) {
    S3_MakingHouse& h = house();
    // Twelve calls play each clip once, and the thirteenth wraps round to Cheer1.
    for (int i = 0; i < 13; ++i) h.CheerSound();
    EXPECT_EQ(plays("Cheer1"), 2);
    for (int n = 2; n <= 12; ++n) EXPECT_EQ(plays(cc::numbered("Cheer", n)), 1) << n;
}

TEST_F(HouseController, StartResetsWhatAnEarlierVisitLeft) {
    // Set before `house()`, since the static values outlive a controller and its start has to
    // overwrite them. Each one differs from its start value, so a reset that was left out would
    // show.
    S3_MakingHouse::ObjectCount = 5;
    S3_MakingHouse::HandIndCount = 9;
    S3_MakingHouse::IcingBladeCount = 2;
    S3_MakingHouse::TrayPieceCount = 4;
    S3_MakingHouse::RoofIcingNo = 2;
    S3_MakingHouse::CandyCount = 3;
    S3_MakingHouse::ObjectOnTable = true;
    any("Bar2").setActive(true);
    any("Bar1").setActive(false);
    any("SpriteRoofIcing2").setActive(true);
    house();
    EXPECT_EQ(S3_MakingHouse::ObjectCount, 0);
    EXPECT_EQ(S3_MakingHouse::HandIndCount, 0);
    // This counter and `RoofIcingNo` number things from 1, so they go back to 1 while the other
    // counters go back to 0.
    EXPECT_EQ(S3_MakingHouse::IcingBladeCount, 1);
    EXPECT_EQ(S3_MakingHouse::TrayPieceCount, 0);
    EXPECT_EQ(S3_MakingHouse::RoofIcingNo, 1);
    EXPECT_EQ(S3_MakingHouse::CandyCount, 0);
    EXPECT_FALSE(S3_MakingHouse::ObjectOnTable);
    EXPECT_TRUE(engine.graph().find("Bar1"));
    // The graph's `find` passes over inactive objects, so finding nothing here means the bar was
    // switched off.
    EXPECT_FALSE(engine.graph().find("Bar2"));
    EXPECT_FALSE(engine.graph().find("SpriteRoofIcing2"));
}

TEST_F(HouseController, HintStatesCountUp) {
    S3_MakingHouse& h = house();
    h.HandIndicationShow();
    h.HandIndicationShow();
    EXPECT_EQ(count("Hand Ind1"), 1);
    EXPECT_EQ(count("Hand Ind2"), 1);
    // The number in the state follows the counter: from 0 after the start, two calls lead to 2.
    EXPECT_EQ(handState(), "S3 Hand Anim2");
}

TEST_F(HouseController, TheSixthPieceEmptiesTheCountAndLeavesTheHintOffUntilTheTube) {
    S3_MakingHouse& h = house();
    S3_MakingHouse::ObjectOnTable = true;
    h.TrayOnTable();  // the tray has landed
    EXPECT_FALSE(S3_MakingHouse::ObjectOnTable);
    for (int n = 1; n <= 6; ++n) {
        // An assertion that stops the test, because the names used below are built from n and
        // would no longer match the piece on offer.
        ASSERT_EQ(S3_MakingHouse::TrayPieceCount, n);
        EXPECT_TRUE(draggable(cc::numbered("TrayPiece", n))) << n;
        EXPECT_TRUE(colliderOn(cc::numbered("HousePiece", n))) << n;
        EXPECT_TRUE(shown(cc::numbered("pointer", n))) << n;
        place(cc::numbered("TrayPiece", n), cc::numbered("HousePiece", n));
        EXPECT_EQ(count("Show " + std::to_string(n)), 1) << n;
        EXPECT_EQ(spriteOf(cc::numbered("HousePiece", n)).color, (cc::Color{1, 1, 1, 1})) << n;
        EXPECT_FALSE(shown(cc::numbered("TrayPiece", n))) << n;
    }
    // After the sixth piece the count goes back to 0 instead of on to 7.
    EXPECT_EQ(S3_MakingHouse::TrayPieceCount, 0);
    EXPECT_FALSE(S3_MakingHouse::ObjectOnTable);
    // The last items wait for the tray to slide out, so placing the sixth piece does not unlock
    // them at once.
    EXPECT_FALSE(draggable("Obj4"));

    seconds(1.85);  // the tray slides out, then the last two items unlock
    EXPECT_NEAR(at("tray").position().x, 6.34f, 1e-4f);
    EXPECT_TRUE(engine.graph().find("Bar2"));
    for (const char* item : {"Obj4", "Obj5"}) {
        EXPECT_TRUE(draggable(item)) << item;
        EXPECT_TRUE(colliderOn(item)) << item;
    }
    EXPECT_FALSE(S3_MakingHouse::ObjectOnTable);
    h.IcerTubeOnTable();
    EXPECT_TRUE(S3_MakingHouse::ObjectOnTable);
}

// The stage ends tidy: the empty tray and its place, the tube and the dish go,
// and the finished house stands in the middle.
TEST_F(HouseController, TheEmptyTrayLeavesTheTableWithItsPlace) {
    S3_MakingHouse& h = house();
    spriteOf("TrayShadow").setEnabled(true);
    // Seven calls: the first offers piece 1, the next five lead on to piece 6, and the seventh
    // finds the tray empty.
    for (int n = 0; n <= 6; ++n) h.TrayOnTable();  // the tray, its six pieces, then empty
    EXPECT_FALSE(shown("TrayShadow"));
    // The first part covers the slide to the side, the second the shrinking to nothing. The tray
    // keeps its end position while its scale drops to 0.
    seconds(1.8 + 0.45);
    EXPECT_NEAR(at("tray").position().x, 6.34f, 1e-4f);
    EXPECT_EQ(at("tray").localScale(), (cc::Vec3{0, 0, 0}));
}

TEST_F(HouseController, TheTubeIsPutAwayOnceBothRoofSidesAreIced) {
    S3_MakingHouse& h = house();
    any("IcerTube").setActive(true);
    any("Candy Dish").setActive(true);
    h.CandyDraging();  // the first side is iced: the tube comes back for the second
    seconds(0.5);
    EXPECT_EQ(at("IcerTube").localScale(), (cc::Vec3{1, 1, 1}));
    // Set directly instead of placing two candies; with the count still at 0, the same call left
    // the tube at full size.
    S3_MakingHouse::CandyCount = 2;
    h.CandyDraging();  // the second side is iced: the last candy's turn
    seconds(0.5);
    EXPECT_EQ(at("IcerTube").localScale(), (cc::Vec3{0, 0, 0}));
}

TEST_F(HouseController, TheFinishedHouseMovesToTheMiddleWithItsLastCandy) {
    S3_MakingHouse& h = house();
    any("Candy Dish").setActive(true);
    S3_MakingHouse::CandyCount = 3;
    cc::GameObject& candy = at("Candy3");
    candy.setPosition(at("House Pieces").position() + cc::Vec3{1, 1.5f, 0});  // set on the roof
    h.EndSceen();
    // Already true before any time passes: the candy has to hang under the house before the move
    // starts, or it would be left behind.
    EXPECT_EQ(candy.parent(), &at("House"));
    seconds(0.5 + 1.2 + 0.1);
    EXPECT_NEAR(at("House Pieces").position().x, 0, 1e-3f) << "in the middle";
    EXPECT_GT(at("House").localScale().x, 1) << "and a little larger";
    // The candy was set 1 to the right of the house, and as a child it grows with it. At a scale
    // of 1.2, for example, it would have to be 1.2 away.
    EXPECT_NEAR(candy.position().x - at("House Pieces").position().x,
                at("House").localScale().x * 1, 1e-3f)
        << "the candy stays where it was set on the roof";
    EXPECT_EQ(at("Candy Dish").localScale(), (cc::Vec3{0, 0, 0}));
}

TEST_F(HouseController, TheMirroringTurnsTheHouseAndTakesTheTubeAgain) {
    S3_MakingHouse& h = house();
    any("IcerTube").setActive(true);
    any("Candy Dish").setActive(true);
    // Switched on first, so that finding it off later shows the mirroring did it.
    at("IcerTube").component<cc::Animator>().setEnabled(true);
    h.NextRoofIcing();
    // Just short of the change, which falls between 0.9 and 1.1 seconds; the two checks of
    // `RoofIcingNo` enclose it.
    seconds(0.9);
    EXPECT_EQ(S3_MakingHouse::RoofIcingNo, 1);
    seconds(0.2);
    EXPECT_EQ(S3_MakingHouse::RoofIcingNo, 2);
    EXPECT_FALSE(engine.graph().find("SpriteRoofIcing1"));
    EXPECT_TRUE(engine.graph().find("SpriteRoofIcing2"));
    EXPECT_FALSE(shown("Candy1"));
    EXPECT_FALSE(shown("Candy2"));
    EXPECT_TRUE(shown("Candy3"));
    // The negative x is what mirrors the house; its size stays 0.7 both ways.
    EXPECT_EQ(at("House Pieces").localScale(), (cc::Vec3{-0.7f, 0.7f, 0}));
    EXPECT_FALSE(at("IcerTube").component<cc::Animator>().enabled());
    EXPECT_TRUE(draggable("IcerTube"));
    // The hint follows later, within 2.65 seconds of the call, and is the first one because the
    // count started at 0.
    seconds(1.55);
    EXPECT_EQ(handState(), "S3 Hand Anim1");
}

}  // namespace
