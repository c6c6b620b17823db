/*
 * Plays single steps of the kitchen stage on a scene built in code: the spoon that is used twice,
 * and the two eggs that have to come in order. A case creates the objects its step names, starts
 * the controller and carries things with the pointer, then checks log lines, clips and the static
 * counters DragCount and EggCount. Timing matters throughout, because a landing, its clip and the
 * unlocking of the next object follow one another over several seconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/BoxCollider2D.hpp"
#include "tests/stages/kitchen/KitchenTestKit.hpp"

namespace {

using game::_1KitchenSceen;
using game::S1_MixtureCollider;

class KitchenSteps : public kitchenTest::MiniKitchen, public testing::Test {
protected:
    // Carries the object to the point, one frame a step, and lets go.
    void carry(const std::string& name, cc::Vec3 to) {
        press(engine.find(name).position());
        moveTo(to);
        release();
    }
    [[nodiscard]] bool draggable(const std::string& name) {
        return engine.find(name).get<game::S1_IngDrag>() != nullptr;
    }
    // Variant 1 from the cut on: the flour, the spoon, the baking powder and the bowl.
    _1KitchenSceen& spoonSteps() {
        // The animators are off, so the objects lie still until their step plays a clip.
        animated(thing("flour", {-4, -3}), "states").setEnabled(false);
        animated(thing("spoon", {-2, -3}), "states").setEnabled(false);
        thing("BakingPowder Bowl", {4, -3});
        thing("baking poweder", {4, -2.5f});
        thing("MainBowl", {0, -2});
        for (int n = 1; n <= 3; ++n) hint(n);
        std::vector<cc::ObjectRef> layers;
        for (int n = 1; n <= 2; ++n) {
            cc::GameObject& layer = engine.graph().create(cc::numbered("Layer", n));
            animated(layer, "states").setEnabled(false);
            layers.push_back(layer);
        }
        thing("Sugar", {2, -3});
        // Runs inside kitchen(), after the lists got their sizes and before the controller starts.
        // Slot numbers follow DragCount: the spoon in slot 2 is the object unlocked when the count
        // is 2.
        beforeStart([this, layers](_1KitchenSceen& k) {
            k.MainIngridients[1] = engine.find("flour");
            k.MainIngridients[2] = engine.find("spoon");
            k.MainIngridients[3] = engine.find("Sugar");
            k.BowlIng_Layer[1] = layers[0];
            k.BowlIng_Layer[2] = layers[1];
            k.MainIngJumpPos[1] = {-0.5f, -1};
            k.MainIngJumpPos[2] = {0.5f, -1};
        });
        // Variant 0 leaves all three cooking flags off while the start runs. A case sets Cooking1
        // afterwards and begins right at the cut.
        return kitchen(0);
    }
};

TEST_F(KitchenSteps, TheSpoonIsUnlockedTwiceFirstForThePowderThenForTheBowl) {
    _1KitchenSceen& k = spoonSteps();
    k.Cooking1 = true;
    k.AddMainDrag();  // as the cut's tap does
    carry("flour", engine.find("MainBowl").position());
    seconds(0.5);
    EXPECT_TRUE(logged("IN Bowl of 1"));
    EXPECT_TRUE(_1KitchenSceen::SpoonUse);
    seconds(3.5);
    ASSERT_EQ(_1KitchenSceen::DragCount, 2);
    ASSERT_TRUE(draggable("spoon"));

    carry("spoon", engine.find("MainBowl").position());  // the powder comes first
    // Time enough for the spoon to fly back. It is still draggable, so the miss did not use up the
    // step.
    seconds(0.5);
    EXPECT_FALSE(logged("IN Bowl of 2"));
    EXPECT_TRUE(draggable("spoon"));

    // Earlier landings may have played the same sound, so only the difference counts.
    const int landings = plays("DropSound1");
    carry("spoon", engine.find("BakingPowder Bowl").position());
    frames(1);
    EXPECT_EQ(plays("DropSound1"), landings + 1) << "the spoon's dip is heard";
    // The dip steps the count back from 2 to 1, and it returns to 2 once the clip is over. That is
    // how the same slot unlocks the spoon a second time.
    EXPECT_EQ(_1KitchenSceen::DragCount, 1);
    EXPECT_FALSE(draggable("spoon"));
    EXPECT_EQ(engine.find("spoon").component<cc::Animator>().currentState(), "SpoonAnim1");
    EXPECT_EQ(engine.find("IngInd2").component<cc::Animator>().currentState(), "Ind2Anim2");
    seconds(1.5);
    // The second clip is only lined up here. It becomes the current state when the spoon reaches
    // the big bowl, which is checked further down.
    EXPECT_EQ(engine.find("spoon").component<cc::Animator>().pendingState(), "SpoonAnim2");
    EXPECT_EQ(_1KitchenSceen::DragCount, 2);
    ASSERT_TRUE(draggable("spoon"));
    EXPECT_NE(engine.find("spoon").get<cc::BoxCollider2D>(), nullptr)
        << "a new drag, a new collider";

    carry("spoon", engine.find("MainBowl").position());
    seconds(0.5);
    EXPECT_TRUE(logged("IN Bowl of 2"));
    EXPECT_EQ(engine.find("spoon").component<cc::Animator>().currentState(), "SpoonAnim2");
    seconds(3.5);
    EXPECT_EQ(_1KitchenSceen::DragCount, 3);
    EXPECT_EQ(engine.log().count("IN"), 4u);
}

// Dipped, the spoon lies on the powder bowl; missed the big bowl, it flies
// back there. The powder bowl, done with, must not take the presses meant for
// the spoon, or the child could never pick it up again.
TEST_F(KitchenSteps, AfterAMissTheDippedSpoonIsStillTheOneUnderTheFinger) {
    _1KitchenSceen& k = spoonSteps();
    cc::GameObject& powder = engine.find("BakingPowder Bowl");
    // The large box and the higher sorting order would win every press at this point if the powder
    // bowl still took presses after the dip.
    powder.add<cc::BoxCollider2D>().size = {3, 3};
    powder.component<cc::SpriteRenderer>().sortingOrder = 8;  // drawn over the spoon
    k.Cooking1 = true;
    k.AddMainDrag();
    carry("flour", engine.find("MainBowl").position());
    seconds(4);
    ASSERT_TRUE(draggable("spoon"));
    carry("spoon", powder.position());
    seconds(1.6);
    ASSERT_TRUE(draggable("spoon"));
    cc::GameObject& spoon = engine.find("spoon");
    spoon.setPosition(powder.position());  // the dip's clip leaves it there in the game

    carry("spoon", {-6, 3, 0});  // far from the bowl
    seconds(0.6);
    EXPECT_EQ(plays("TryAgain"), 1);
    // Asks the pointer's own hit test, so a failure here names the cause before the next carry
    // merely misses the spoon.
    EXPECT_EQ(engine.pointer().world().objectAt(spoon.position()), &spoon);
    carry("spoon", engine.find("MainBowl").position());
    seconds(0.5);
    EXPECT_TRUE(logged("IN Bowl of 2"));
}

TEST_F(KitchenSteps, EggCountIsResetByTheBowlNotByTheController) {
    // A value that the reset does not produce: still 2 after the controller's start, and 1 as soon
    // as the bowl exists.
    S1_MixtureCollider::EggCount = 2;
    kitchen(0);
    EXPECT_EQ(S1_MixtureCollider::EggCount, 2);
    bowl("Bowl", {0, -2}, 0);
    EXPECT_EQ(S1_MixtureCollider::EggCount, 1);
}

TEST_F(KitchenSteps, TheSecondEggCountsOnlyOnceTheFirstIsDone) {
    kitchen(0);
    bowl("Bowl", {0, -2}, 0);
    for (int n = 1; n <= 2; ++n) {
        // The eggs stand at x = -3 and -1 with boxes 1.5 wide, so a press meets only one of them.
        // The broken eggs and their layers lie at the bowl.
        cc::GameObject& egg = thing(cc::numbered("egg", n), {-5.0f + 2 * n, 2});
        egg.add<cc::BoxCollider2D>().size = {1.5f, 1.5f};
        animated(thing(cc::numbered("BrokenEgg", n), {0, -2}), "states").setEnabled(false);
        animated(thing(cc::numbered("EggBowllayer", n), {0, -2}), "states").setEnabled(false);
    }
    hint(12);
    cc::GameObject& cap = thing("cap", {3, 2});
    cap.add<cc::BoxCollider2D>().setEnabled(false);
    thing("MolasisCap Ind", {3, 3}, false);
    // Jumps straight to the egg step. The hint created above carries the same number.
    _1KitchenSceen::DragCount = 12;
    engine.find("egg2").add<game::S1_IngDrag>();  // carried early, out of turn
    engine.find("egg1").add<game::S1_IngDrag>();

    carry("egg2", {0, -2});
    seconds(0.5);
    EXPECT_FALSE(logged("Egg In 1"));
    EXPECT_FALSE(logged("Egg In 2"));
    EXPECT_TRUE(draggable("egg2")) << "not taken in: it went back";

    // Taken off by hand so that the check after the first egg proves that egg 2 was given a new
    // drag. The frame lets the removal take effect.
    engine.find("egg2").remove<game::S1_IngDrag>();
    frames(1);
    carry("egg1", {0, -2});
    frames(1);
    EXPECT_TRUE(logged("Egg In 1"));
    // The landing and then the egg's own clip. Only after both does the count go from 1 to 2 and
    // the second egg become free.
    seconds(0.5 + 1.2);
    EXPECT_EQ(S1_MixtureCollider::EggCount, 2);
    ASSERT_TRUE(draggable("egg2"));
    EXPECT_EQ(engine.find("IngInd12").component<cc::Animator>().pendingState(), "Egg2")
        << "the hint moves on to the egg that is left";

    carry("egg2", {0, -2});
    frames(1);
    EXPECT_TRUE(logged("Egg In 2"));
    seconds(0.5 + 1.2);
    EXPECT_TRUE(_1KitchenSceen::MolasisCap);
    EXPECT_TRUE(colliderOn("cap"));
    EXPECT_EQ(_1KitchenSceen::DragCount, 12) << "the cap's tap moves on, not the egg";
}

}  // namespace
