/*
 * Plays the drag-and-drop of the house stage on the reduced scene from the test kit. A case
 * unlocks an object, carries it with the simulated pointer, lets go, runs the frames the landing
 * needs and then reads sprites, animators, log lines and the counters of S3_MakingHouse. Those
 * counters are static and shared by the whole stage, so a case that walks through several rows
 * sets or resets them itself. The waits are part of the checks: many assert both that something
 * has not happened yet and that it has a moment later.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/stages/house/HouseTestKit.hpp"

namespace {

using game::S3_DragScript;
using game::S3_MakingHouse;

// The kit's constructor has built the scene before SetUp adds the controller, and house_ only
// points at that controller, which the scene graph holds. The first members are public because the
// set-up lambdas of a case reach them through a HouseDrag&, which protected access from a derived
// test class would not allow.
class HouseDrag : public houseTest::MiniHouse, public testing::Test {
public:
    // Switches the object (or the dish of a candy) on and gives it the drag its step would give it.
    void unlock(const std::string& name) {
        // A candy is a child of the dish, so it is the dish that has to be switched on. The lookup
        // goes through any(), which also finds objects that are still off.
        any(name.rfind("Candy", 0) == 0 ? "Candy Dish" : name).setActive(true);
        cc::GameObject& o = at(name);
        // The kit leaves the colliders of Obj4, Obj5 and the candies disabled, while the board or
        // the blade has none at this point, hence the check.
        if (auto* c = o.get<cc::BoxCollider2D>()) c->setEnabled(true);
        // Callers may unlock the same object again, and Obj1 to Obj3 have their drag from house()
        // already. The check keeps an object from getting a second one.
        if (!o.get<S3_DragScript>()) o.add<S3_DragScript>();
    }

    S3_MakingHouse* house_ = nullptr;

protected:
    void SetUp() override { house_ = &house(); }
};

// One row of the reach check. The radius is the distance at which the target still takes the
// object, and bladeCount goes into IcingBladeCount beforehand, because the blade heads for the
// bowl at 1 and for the board at 2.
struct Reach {
    const char* object;
    const char* target;
    float radius;
    int bladeCount;
};

// The target is put right under the object, at the radius in depth: while
// carried the distance is taken in three dimensions and the object lies at
// depth 0; let go there, the drop is well within a child's reach.
TEST_F(HouseDrag, EveryTargetTakesItsObjectAtTheRadiusAndNotBeyond) {
    const std::vector<Reach> cases = {
        {"Obj1", "ShadowObj1", 0.5f, 1},        {"Board", "BoardShadow", 0.5f, 1},
        {"Icing Blade", "ShadowObj1", 0.4f, 1}, {"Icing Blade", "BoardShadow", 0.4f, 2},
        {"tray", "TrayShadow", 0.5f, 1},        {"IcerTube", "ShadowIcerTube1", 0.6f, 1},
        {"Candy2", "CandyShadow2", 0.5f, 1},
    };
    for (const Reach& c : cases) {
        // The miss comes first, so the object is still free when the exact radius is tried.
        for (const float beyond : {1e-3f, 0.0f}) {
            unlock(c.object);
            S3_MakingHouse::IcingBladeCount = c.bladeCount;
            // Carried well away from where it lay: a let-go there is a drop, not a touch.
            carry(c.object, at(c.object).position() + cc::Vec3{-2, -1, 0});
            const cc::Vec3 p = at(c.object).position();
            // With x and y equal, the distance is the depth alone. For a radius of 0.5 the object
            // stays free at 0.501 and is taken at exactly 0.5, so the limit itself belongs to the
            // reach.
            at(c.target).setPosition({p.x, p.y, c.radius + beyond});
            frames(1);
            EXPECT_EQ(draggable(c.object), beyond > 0)
                << c.object << " to " << c.target << " +" << beyond;
            release();
            EXPECT_FALSE(draggable(c.object))
                << c.object << " let go over " << c.target << ": within a child's reach";
            // Lets everything the drop has started run on before the next pass unlocks the object
            // again.
            frames(40);
        }
    }
}

TEST_F(HouseDrag, OnlyTheFirstTwoCandiesShowTheirPlaceWhenPickedUp) {
    for (int j = 1; j <= 3; ++j) {
        const std::string candy = cc::numbered("Candy", j), shadow = cc::numbered("CandyShadow", j);
        unlock(candy);
        carry(candy, {1, -4.5f, 0});
        EXPECT_EQ(shown(shadow), j != 3) << candy;
        // Switched on by hand so that the next check proves the release hides it. For Candy3 the
        // place was never shown, and the check would otherwise pass without any hiding.
        spriteOf(shadow).setEnabled(true);
        release();
        EXPECT_FALSE(shown(shadow)) << candy;
        frames(30);
    }
}

TEST_F(HouseDrag, TheBladeScoopsWhereItWasLetIntoTheBowl) {
    any("Cream Bowl").setActive(true);
    unlock("Icing Blade");
    const cc::Vec3 bowl = at("ShadowObj1").position();
    // The offset is about 0.32 long (the root of 0.09 + 0.01), inside the blade's radius of 0.4
    // but clearly off the centre, so a snap to the middle of the bowl would show.
    carry("Icing Blade", bowl + cc::Vec3{0.3f, 0.1f, 0});
    const cc::Vec3 dropped = at("Icing Blade").position();
    release();
    frames(30);
    EXPECT_EQ(at("Icing Blade").position(), dropped);
    EXPECT_EQ(spriteOf("Icing Blade").sortingOrder, 16);
    EXPECT_TRUE(at("Icing Blade").component<cc::Animator>().enabled());
    EXPECT_FALSE(draggable("Icing Blade"));

    seconds(1.32);
    EXPECT_EQ(S3_MakingHouse::IcingBladeCount, 2);
    EXPECT_EQ(spriteOf("Bowl CreamLayer").drawSize.x, 4.27f);
    EXPECT_EQ(spriteOf("Bowl CreamLayer").drawSize.y, 1.05f);
    ASSERT_TRUE(draggable("Icing Blade"));
    // The new drag starts from the place in the bowl, not from the spot at (-2, -0.5) where the
    // kit laid the blade.
    EXPECT_EQ(at("Icing Blade").component<S3_DragScript>().StartPosition, dropped);
}

// One row of the failed drops. setUp receives the running fixture because the objects exist only
// inside a test, and hintShowsAtEnd tells whether the hand is back at the hint it showed before
// the carry.
struct FailedDrop {
    const char* object;
    std::function<void(HouseDrag&)> setUp;
    int sortingAtEnd;
    bool hintShowsAtEnd;
};

TEST_F(HouseDrag, AFailedDropEndsAtTheSortingOrderOfItsKind) {
    const std::vector<FailedDrop> cases = {
        {"Obj2", [](HouseDrag&) {}, 2, true},
        {"Board",
         [](HouseDrag& t) {
             t.unlock("Board");
             S3_MakingHouse::ObjectOnTable = true;
         },
         2, true},
        {"TrayPiece1", [](HouseDrag& t) { t.house_->TrayOnTable(); }, 20, true},
        {"Candy1",
         [](HouseDrag& t) {
             t.unlock("Candy1");
             S3_MakingHouse::ObjectOnTable = true;
         },
         7, false},
    };
    for (const FailedDrop& c : cases) {
        c.setUp(*this);
        house_->HandIndicationShow();
        const std::string hint = cc::numbered("S3 Hand Anim", S3_MakingHouse::HandIndCount);
        // 7 differs from 2 and 20, so those values at the end must have been written by the drop.
        // Candy1 ends at 7, which shows that a candy comes home with the order it had.
        spriteOf(c.object).sortingOrder = 7;
        const cc::Vec3 start = at(c.object).position();
        const cc::Vec3 startScale = at(c.object).localScale();
        carry(c.object, {1, -4.5f, 0});
        if (S3_MakingHouse::ObjectOnTable) {
            EXPECT_EQ(handState(), "S3 Hand Anim") << c.object;
        }
        release();
        seconds(0.35);
        EXPECT_LT(cc::distance(at(c.object).position(), start), 1e-4f) << c.object;
        EXPECT_EQ(at(c.object).localScale(), startScale) << c.object;
        EXPECT_EQ(spriteOf(c.object).sortingOrder, c.sortingAtEnd) << c.object;
        EXPECT_EQ(handState() == hint, c.hintShowsAtEnd) << c.object;
        // The flag is static and the Board and Candy1 rows switch it on, so it would otherwise
        // leak into the next row.
        S3_MakingHouse::ObjectOnTable = false;
    }
    EXPECT_FALSE(shown("HousePiece1"));
    EXPECT_TRUE(shown("pointer1"));
}

struct CloseLandings {
    std::vector<int> items;
    const char* unlocked;
};

// The items land within a frame or two of each other, long before the first
// turn ends: only the placement that reached the count decides.
TEST_F(HouseDrag, TheStepAfterTheItemsRunsOnceHoweverCloseTheyLand) {
    for (const CloseLandings& c :
         {CloseLandings{{1, 2, 3}, "Board"}, CloseLandings{{4, 5}, "IcerTube"}}) {
        // Reset for each group, so that exactly one further step reads as 1.
        S3_MakingHouse::HandIndCount = 0;
        // All items are unlocked before the first is placed, which keeps their landings close
        // together.
        for (int i : c.items) unlock(cc::numbered("Obj", i));
        for (int i : c.items) place(cc::numbered("Obj", i), cc::numbered("ShadowObj", i));
        seconds(1);
        EXPECT_EQ(S3_MakingHouse::HandIndCount, 1) << c.unlocked;
        EXPECT_TRUE(draggable(c.unlocked));
        for (int i : c.items)
            EXPECT_TRUE(at(cc::numbered("tick", i)).component<cc::Image>().enabled()) << i;
    }
    // ObjectCount is not reset between the groups: three items and then two make 5.
    EXPECT_EQ(S3_MakingHouse::ObjectCount, 5);
    EXPECT_EQ(count("On Table5"), 1);
}

TEST_F(HouseDrag, OnlyTheDuePieceIsTakenButAnyOpenPlaceTakesIt) {
    house_->TrayOnTable();
    house_->TrayOnTable();  // the second piece is due; the first piece's place is still open
    // The third piece gets a collider ahead of its turn and is laid on an open place. The count
    // stays at 2 and nothing is coloured, so touching a place is not enough for a piece that is
    // not due.
    cc::GameObject& early = at("TrayPiece3");
    early.add<cc::BoxCollider2D>();
    early.setPosition(housePlace(2));
    frames(2);
    EXPECT_EQ(S3_MakingHouse::TrayPieceCount, 2);
    EXPECT_EQ(spriteOf("HousePiece2").color, kTint);
    EXPECT_EQ(count("Show 3"), 0);

    place("TrayPiece2", "HousePiece1");
    EXPECT_EQ(count("Show 2"), 1);
    // The picture that fills belongs to the piece, not to the place that took it: piece 2 dropped
    // on place 1 turns HousePiece2 white and leaves HousePiece1 tinted.
    EXPECT_EQ(spriteOf("HousePiece2").color, (cc::Color{1, 1, 1, 1}));
    EXPECT_EQ(spriteOf("HousePiece1").color, kTint);
    EXPECT_EQ(S3_MakingHouse::TrayPieceCount, 3);
    EXPECT_EQ(plays("DropSound4"), 1);
}

TEST_F(HouseDrag, TheCandiesDecideWhenTheyHaveSettled) {
    any("Candy Dish").setActive(true);
    unlock("IcerTube");
    place("IcerTube", "ShadowIcerTube1");
    seconds(0.55);
    EXPECT_EQ(at("IcerTube").component<cc::Animator>().currentState(), "IcerTubeAnim1");
    EXPECT_TRUE(at("RoofIcing1").component<cc::Animator>().enabled());
    seconds(2.8);
    ASSERT_EQ(S3_MakingHouse::CandyCount, 1);

    place("Candy1", "CandyShadow1");
    seconds(0.55);
    ASSERT_EQ(S3_MakingHouse::CandyCount, 2);
    place("Candy2", "CandyShadow2");
    seconds(0.55);
    EXPECT_EQ(S3_MakingHouse::RoofIcingNo, 1);
    seconds(1.0);  // the mirroring waits a second after the candy has settled
    EXPECT_EQ(S3_MakingHouse::RoofIcingNo, 2);
    // The third candy stays locked until the second side of the roof has its icing.
    EXPECT_FALSE(colliderOn("Candy3"));

    place("IcerTube", "ShadowIcerTube2");
    // One wait for what the first icing was given in two parts, 0.55 + 2.8 = 3.35 seconds.
    seconds(3.4);
    ASSERT_EQ(S3_MakingHouse::CandyCount, 3);
    EXPECT_EQ(at("IcerTube").component<cc::Animator>().currentState(), "IcerTubeAnim2");
    place("Candy3", "CandyShadow3");
    EXPECT_EQ(count("Done Dana Done"), 0);
    seconds(0.55);
    EXPECT_EQ(count("Done Dana Done"), 1);
    EXPECT_TRUE(at("NextSceenBtn").component<cc::Button>().enabled());
    EXPECT_TRUE(shown("EndPOinting"));
}

}  // namespace
