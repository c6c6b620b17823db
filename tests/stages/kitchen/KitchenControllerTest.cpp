/*
 * Checks the kitchen controller's doors, its run of cheers, the gate on unlocking the next step
 * and the end of the item fetch. A case first builds the objects it needs and hands over
 * references through beforeStart, then calls kitchen(), which runs that callback and starts the
 * controller. After that it taps, drags and lets time pass, and judges the outcome by play counts,
 * log lines, colliders and the controller's static counters.
 */
#include <gtest/gtest.h>

#include "tests/stages/kitchen/KitchenTestKit.hpp"

namespace {

using game::_1KitchenSceen;

class KitchenController : public kitchenTest::MiniKitchen, public testing::Test {
protected:
    cc::Vec3 door(int d) { return engine.find(cc::numbered("DoorBtn", d)).position(); }
    // The fridge is door 1 and is judged by its sprite name; the cupboards are judged by the
    // IsOpen flag of their animators.
    const std::string& fridgeSprite() {
        return engine.find("DoorBtn1").component<cc::SpriteRenderer>().sprite.name;
    }
    // Presses the item, carries it onto its spot (where it snaps) and lets go.
    void place(int n) {
        press(engine.find(cc::numbered("PickObj", n)).position());
        moveTo(engine.find(cc::numbered("Shadow", n)).position());
        release();
    }
};

TEST_F(KitchenController, DoorsTakeTurns) {
    kitchen(0);
    tap(door(3));
    EXPECT_TRUE(isOpen(3));
    EXPECT_FALSE(colliderOn("DoorBtn3"));
    EXPECT_EQ(fridgeSprite(), "fridge_closed");
    tap(door(3));  // an open cupboard cannot be tapped again
    EXPECT_EQ(plays("Doors Btn Sound"), 1);

    tap(door(5));
    EXPECT_TRUE(isOpen(5));
    EXPECT_FALSE(isOpen(3));
    EXPECT_TRUE(colliderOn("DoorBtn3"));

    tap(door(1));  // the fridge opens and shuts every cupboard
    EXPECT_EQ(fridgeSprite(), "fridge_open");
    EXPECT_FALSE(colliderOn("DoorBtn1"));
    for (int d = 2; d <= 6; ++d) {
        EXPECT_FALSE(isOpen(d)) << d;
        EXPECT_TRUE(colliderOn(cc::numbered("DoorBtn", d))) << d;
    }
    tap(door(2));  // a cupboard shuts the fridge again
    EXPECT_EQ(fridgeSprite(), "fridge_closed");
    EXPECT_TRUE(colliderOn("DoorBtn1"));
    // Four accepted taps, on doors 3, 5, 1 and 2, make four sounds; the second tap on door 3 met a
    // disabled collider and added none.
    EXPECT_EQ(plays("Doors Btn Sound"), 4);
}

TEST_F(KitchenController, TheThirteenthCheerIsTheFirstAgain) {
    _1KitchenSceen& k = kitchen(0);
    // Thirteen calls share twelve clips, so the last one wraps round and Cheer1 alone reaches two
    // plays.
    for (int i = 0; i < 13; ++i) k.CheerSound();
    EXPECT_EQ(plays("Cheer1"), 2);
    for (int n = 2; n <= 12; ++n) EXPECT_EQ(plays(cc::numbered("Cheer", n)), 1) << n;
}

TEST_F(KitchenController, AddMainDragUnlocksOnlyOncePerOpening) {
    for (int n = 3; n <= 5; ++n) {
        thing(cc::numbered("Step", n), {-4.0f + n, -3});
        hint(n);
    }
    beforeStart([this](_1KitchenSceen& k) {
        for (int n = 3; n <= 5; ++n) k.MainIngridients[n] = engine.find(cc::numbered("Step", n));
    });
    _1KitchenSceen& k = kitchen(0);
    // Set after the start, so the case begins from these values whatever the start left in the
    // statics.
    _1KitchenSceen::DragCount = 3;
    _1KitchenSceen::dragTime = false;
    k.AddMainDrag();
    // With the gate shut the call must leave no trace: no count, no log line, no drag.
    EXPECT_EQ(_1KitchenSceen::DragCount, 3);
    EXPECT_FALSE(logged("IN"));
    EXPECT_EQ(engine.find("Step4").get<game::S1_IngDrag>(), nullptr);

    _1KitchenSceen::dragTime = true;
    k.AddMainDrag();
    k.AddMainDrag();  // two completions scheduled it: the second finds the gate shut
    EXPECT_EQ(_1KitchenSceen::DragCount, 4);
    EXPECT_EQ(engine.log().count("IN"), 1u);
    EXPECT_NE(engine.find("Step4").get<game::S1_IngDrag>(), nullptr);
    // A second unlock would have moved the counter to 5 and put a drag on this object.
    EXPECT_EQ(engine.find("Step5").get<game::S1_IngDrag>(), nullptr);
}

TEST_F(KitchenController, AfterTheNinthItemEveryDoorIsLocked) {
    std::vector<cc::ObjectRef> readyOnes;
    // The items stand 1.2 apart but their boxes are 1.6 wide, so neighbours overlap. A press on a
    // centre still hits one item only, since the next box begins 0.4 away.
    for (int n = 1; n <= 9; ++n) {
        // Variant 1 places their drags in the scene, with the colliders off.
        cc::GameObject& item = fetchItem(n, {-6.0f + 1.2f * n, 0.5f}, {-6.0f + 1.2f * n, -3.5f});
        item.component<cc::BoxCollider2D>().setEnabled(false);
        item.add<game::S1_IngDrag>();
        cc::GameObject& ready = engine.graph().create(cc::numbered("Ready", n));
        ready.setActive(false);
        readyOnes.push_back(ready);
    }
    thing("FlourCutInd", {0, 0}, false);
    beforeStart([&readyOnes](_1KitchenSceen& k) {
        for (int n = 1; n <= 9; ++n) k.MainIngridients[n] = readyOnes[n - 1];
    });
    kitchen(1);
    for (int n = 1; n <= 9; ++n) place(n);
    seconds(0.6);
    EXPECT_TRUE(logged("On Table9"));
    EXPECT_TRUE(_1KitchenSceen::IngCollected);
    for (int d = 1; d <= 6; ++d) {
        EXPECT_FALSE(colliderOn(cc::numbered("DoorBtn", d))) << d;
        // Tapping as well shows that a disabled collider really blocks the door: no sound follows
        // and the fridge stays shut.
        tap(door(d));
    }
    EXPECT_EQ(plays("Doors Btn Sound"), 0);
    EXPECT_EQ(fridgeSprite(), "fridge_closed");
}

// The 15th and the 16th item of variant 2 a fifth of a second apart: the
// fetch ends once, so step 10 is unlocked and the counter moves on to it.
TEST_F(KitchenController, TheFetchEndsOnceWhenTheLastTwoComeClose) {
    for (int n = 10; n <= 16; ++n)
        fetchItem(n, {-10.0f + 1.2f * (n - 6), 0.5f}, {-10.0f + 1.2f * (n - 6), -3.5f});
    std::vector<cc::ObjectRef> onTable;
    for (int e = 0; e <= 6; ++e) {
        cc::GameObject& o = engine.graph().create(cc::numbered("OnTable", e));
        o.setActive(false);
        onTable.push_back(o);
    }
    thing("Butter", {0, -2});
    hint(10);
    beforeStart([this, &onTable](_1KitchenSceen& k) {
        for (int e = 0; e <= 6; ++e) k.MainIngridients2nd[e] = onTable[e];
        k.MainIngridients[10] = engine.find("Butter");
    });
    kitchen(2);
    for (int n = 10; n <= 14; ++n) place(n);
    // The first five items settle here, so that only the last two fall close together.
    seconds(1);
    place(15);
    seconds(0.2);
    place(16);
    seconds(1);
    EXPECT_EQ(_1KitchenSceen::IngCount, 16);
    EXPECT_EQ(_1KitchenSceen::DragCount, 10);
    // Ending the fetch twice would show up here as a second line.
    EXPECT_EQ(engine.log().count("IN"), 1u);
    EXPECT_NE(engine.find("Butter").get<game::S1_IngDrag>(), nullptr);
    EXPECT_FALSE(colliderOn("DoorBtn1"));
}

}  // namespace
