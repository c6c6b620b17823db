/*
 * Checks the decorating stage's controller: the rating pop-up that holds the stage back, the
 * doors, the cheers, the start of decorating and the end dialog. Until the pop-up is answered the
 * icing tube is dead; the answer unlocks the tube and the doors and brings the first hint about a
 * second later. Cases act by taps at world points or by calling the controller, and read
 * colliders, log lines, sounds and the count of opened store pages. Delays are tested from both
 * sides, with one check just before and one just after.
 */
#include <gtest/gtest.h>

#include "services/parentgate/ParentGate.hpp"
#include "tests/stages/decor/DecorTestKit.hpp"

namespace {

using game::S4_DecorSceen;

class DecorController : public decorTest::MiniDecor, public testing::Test {
protected:
    cc::Vec3 door(int d) { return where(cc::numbered("DoorBtn", d)); }
    [[nodiscard]] bool isOpen(int d) {
        return at(cc::numbered("DoorBtn", d)).component<cc::Animator>().getBool("IsOpen");
    }
    // Door 1 is the fridge, which shows its state by swapping its sprite, so the tests read the
    // sprite's name instead of the animator's flag.
    [[nodiscard]] const std::string& fridgeSprite() {
        return at("DoorBtn1").component<cc::SpriteRenderer>().sprite.name;
    }
};

struct Answer {
    const char* name;
    cc::Vec3 point;
    std::size_t storePages;
};

class PopUpAnswer : public DecorController, public testing::WithParamInterface<Answer> {};

// Either answer starts the stage the same way; only "yesBtn" opens the store page first.
TEST_P(PopUpAnswer, StartsTheStage) {
    stage();
    EXPECT_FALSE(colliderOn("IcerTube"));
    tap(GetParam().point);
    EXPECT_EQ(storePages(), GetParam().storePages);
    EXPECT_TRUE(engine.graph().findAll("RateUsPOP").empty()) << "the pop-up is gone";
    EXPECT_TRUE(draggable("IcerTube"));
    for (int d = 1; d <= 5; ++d) EXPECT_TRUE(colliderOn(cc::numbered("DoorBtn", d))) << d;
    // Brackets the delay of the first hint: nothing after 0.9 seconds, exactly one after 1.1.
    seconds(0.9);
    EXPECT_EQ(count("Hand Ind1"), 0u);
    seconds(0.2);
    EXPECT_EQ(count("Hand Ind1"), 1u);
    EXPECT_EQ(hand(), "S4 Hand Anim1");
    tap(GetParam().point);  // the pop-up is gone: its answers are found no more
    EXPECT_EQ(storePages(), GetParam().storePages);
}

INSTANTIATE_TEST_SUITE_P(Decor, PopUpAnswer,
                         testing::Values(Answer{"NoBtn", decorTest::MiniDecor::kNo, 0},
                                         Answer{"yesBtn", decorTest::MiniDecor::kYes, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecorController, TheStorePageGoesThroughTheCheckedOpener) {
    S4_DecorSceen& s = stage();
    tap(kYes);
    EXPECT_EQ(engine.app().recordingUrlOpener()->opened().front(),
              "https://apps.example.org/store/apps/details?id=org.cookiecottage.game");
    // This id holds quotes and a space. The opener turns the address down, so the page count stays
    // at the one from the tap and a single error is logged.
    s.packageId = "x\" onload=\"y";
    s.RateUS();
    EXPECT_EQ(storePages(), 1u) << "a refused address reaches no opener";
    EXPECT_EQ(engine.log().errorCount(), 1u);
}

TEST_F(DecorController, OneTapOnBothAnswersAnswersOnce) {
    stage();
    // Both answers now lie under one point. "NoBtn" wins, so no page opens, and the single "Hand
    // Ind1" without a "Hand Ind2" shows that the stage was started once.
    at("yesBtn").setPosition(kNo);
    tap(kNo);
    EXPECT_EQ(storePages(), 0u);
    seconds(1.1);
    EXPECT_EQ(count("Hand Ind1"), 1u);
    EXPECT_EQ(count("Hand Ind2"), 0u);
}

// A full drag from the tube to its target has to leave it in place and make no pick-up sound.
TEST_F(DecorController, TheIcingTubeIsInertUntilThePopUpIsAnswered) {
    stage();
    press(kTube);
    moveTo(kTubeTarget);
    release();
    EXPECT_EQ(where("IcerTube").x, kTube.x);
    EXPECT_EQ(plays("DragSound1"), 0);
}

TEST_F(DecorController, DoorsUnderOnePointAreHandledInOrder) {
    stage();
    answered();
    at("DoorBtn4").setPosition(door(3) + cc::Vec3{1, 0, 0});
    // The point is 0.75 from the centre of door 3 and 0.25 from that of door 4, so the tap meets
    // both. Each is handled in turn, which is why the sound plays twice although one door ends up
    // open.
    tap(door(3) + cc::Vec3{0.75f, 0, 0});
    EXPECT_FALSE(isOpen(3)) << "door 4 closes what door 3 opened";
    EXPECT_TRUE(colliderOn("DoorBtn3"));
    EXPECT_TRUE(isOpen(4));
    EXPECT_FALSE(colliderOn("DoorBtn4"));
    EXPECT_EQ(plays("Doors Btn Sound"), 2);
    EXPECT_EQ(fridgeSprite(), "fridge_closed");
}

TEST_F(DecorController, TheFridgeClosesEveryOtherDoor) {
    stage();
    answered();
    tap(door(2));
    tap(door(5));
    EXPECT_TRUE(isOpen(5));
    EXPECT_FALSE(isOpen(2));
    tap(door(1));
    EXPECT_EQ(fridgeSprite(), "fridge_open");
    EXPECT_FALSE(colliderOn("DoorBtn1"));
    // An open door has its collider off, so a door closed by another one must get it back or it
    // could never be tapped again.
    for (int d = 2; d <= 5; ++d) {
        EXPECT_FALSE(isOpen(d)) << d;
        EXPECT_TRUE(colliderOn(cc::numbered("DoorBtn", d))) << d;
    }
    tap(door(1));  // an open fridge is not tapped again
    // One sound each for doors 2, 5 and 1; the fourth tap adds none.
    EXPECT_EQ(plays("Doors Btn Sound"), 3);
}

TEST_F(DecorController, TheThirteenthCheerIsTheFirstAgain) {
    S4_DecorSceen& s = stage();
    // There are twelve cheers, so call 13 wraps round to "Cheer1" and the others stay at one play
    // each.
    for (int i = 0; i < 13; ++i) s.CheerSound();
    EXPECT_EQ(plays("Cheer1"), 2);
    for (int n = 2; n <= 12; ++n) EXPECT_EQ(plays(cc::numbered("Cheer", n)), 1) << n;
}

// A stage left half done and entered again starts from nothing: the counters,
// the cheers and the pop-up.
TEST_F(DecorController, ASecondVisitStartsFromZero) {
    S4_DecorSceen& first = stage();
    answered();
    first.CheerSound();
    first.WindowDragAdd();
    first.ConeStickDrag();
    first.DecorsDragAdd();
    S4_DecorSceen::ObjectCount = 3;
    // The counters are static and outlive the controller, so destroying it does not clear them;
    // the next start has to. The frame lets the old object go before the new one is made.
    at("DecoreSceen").destroy();
    frames(1);

    stage();
    EXPECT_EQ(S4_DecorSceen::HandIndCount, 0);
    EXPECT_EQ(S4_DecorSceen::WindowCount, 0);
    EXPECT_EQ(S4_DecorSceen::ObjectCount, 0);
    EXPECT_EQ(S4_DecorSceen::ConeStickCount, 0);
    EXPECT_EQ(S4_DecorSceen::DecorObjCount, 0);
    EXPECT_TRUE(at("RateUsPOP").activeSelf());
    controller().CheerSound();
    // Plays are counted over both visits, so 2 means one "Cheer1" from each.
    EXPECT_EQ(plays("Cheer1"), 2);
    EXPECT_EQ(plays("Cheer3"), 0);
}

TEST_F(DecorController, TableItemsWaitForTheConeBoxToBeGone) {
    stage();
    controller().StartDecoration();
    EXPECT_TRUE(bar().activeSelf());
    // The items unlock between 1.1 and 1.25 seconds after the start; by then the cone box and the
    // tube have shrunk to nothing.
    seconds(1.1);
    EXPECT_FALSE(draggable("Obj1"));
    seconds(0.15);
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(draggable(cc::numbered("Obj", n))) << n;
    EXPECT_EQ(at("ConeBox").localScale().x, 0);
    EXPECT_EQ(at("IcerTube").localScale().x, 0);
}

TEST_F(DecorController, TheEndLogsShukaranFiveTimesAndStartsTheDialog) {
    stage();
    controller().EndSceen();
    EXPECT_EQ(plays("YourRBest"), 1);
    EXPECT_EQ(plays("TaskSound"), 1);
    EXPECT_GT(at("endtask").component<cc::ParticleEffect>().liveParticles(), 0u);
    // The sounds and sparkles come at once, the dialog only between 1.1 and 1.25 seconds later.
    seconds(1.1);
    EXPECT_FALSE(at("Dialog Btns").component<cc::Animator>().enabled());
    seconds(0.15);
    // The trailing space is part of the logged line and has to stay in the text that is counted.
    EXPECT_EQ(count("Shukaran "), 5u);
    EXPECT_TRUE(at("Dialog Btns").component<cc::Animator>().enabled());
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

}  // namespace

namespace {

// "yesBtn" asks a grown-up first. While the question is up the pop-up's own
// answers hear nothing; when it goes, the stage starts as "NoBtn" starts it,
// and only the right answer opens the store page.
class GatedYes : public DecorController, public testing::WithParamInterface<bool> {};

TEST_P(GatedYes, StartsTheStageAsNoDoes) {
    const bool right = GetParam();
    // With true, the stage puts the parent gate in front of the store page.
    stage(true);
    tap(kYes);
    ASSERT_TRUE(game::ParentGate::isOpen(engine));
    EXPECT_TRUE(at("RateUsPOP").activeSelf());
    // The pop-up's answers, moved out from under the panel, onto its shade.
    at("NoBtn").setPosition({-6.5f, 4.5f, 0});
    at("yesBtn").setPosition({6.5f, 4.5f, 0});
    // These taps hit the shade around the panel. They must neither close the gate nor reach the
    // answers beneath it, so the pop-up stays and the tube stays locked.
    tap({-6.5f, 4.5f, 0});
    tap({6.5f, 4.5f, 0});
    EXPECT_TRUE(game::ParentGate::isOpen(engine));
    EXPECT_TRUE(at("RateUsPOP").activeSelf());
    EXPECT_FALSE(colliderOn("IcerTube"));

    const game::ParentGate& gate = *game::ParentGate::open(engine);
    // The number is copied out while the gate is open, because answering closes it.
    const int number = gate.question().number;
    // A wrong answer is the next number up, except that 99 becomes 10 to keep to two digits. Right
    // or wrong, the gate closes and the stage starts; only the store page depends on the answer.
    typeOnGate(right ? number : (number == 99 ? 10 : number + 1));
    EXPECT_FALSE(game::ParentGate::isOpen(engine));
    EXPECT_EQ(storePages(), right ? 1u : 0u);
    EXPECT_TRUE(engine.graph().findAll("RateUsPOP").empty()) << "the pop-up is gone";
    EXPECT_TRUE(draggable("IcerTube"));
    for (int d = 1; d <= 5; ++d) EXPECT_TRUE(colliderOn(cc::numbered("DoorBtn", d))) << d;
    seconds(1.1);
    EXPECT_EQ(count("Hand Ind1"), 1u);
    EXPECT_EQ(hand(), "S4 Hand Anim1");
}

INSTANTIATE_TEST_SUITE_P(Decor, GatedYes, testing::Bool(),
                         [](const auto& info) { return info.param ? "Right" : "Wrong"; });

// The end dialog's rate button asks too, and the doors behind the panel stay shut.
TEST_F(DecorController, TheEndDialogsRateAsksAndTheDoorsBehindItHearNothing) {
    S4_DecorSceen& s = stage(true);
    answered();
    s.RateUS();
    ASSERT_TRUE(game::ParentGate::isOpen(engine));
    tap(door(3));
    EXPECT_FALSE(isOpen(3));
    game::ParentGate::open(engine)->close();
    // One step for the closing to take effect before the next tap.
    engine.step();
    EXPECT_EQ(storePages(), 0u);
    // The same tap opens the door now, so it was the open gate that kept it shut before. Closing
    // without an answer has opened no page.
    tap(door(3));
    EXPECT_TRUE(isOpen(3));
}

}  // namespace
