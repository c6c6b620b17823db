#include <gtest/gtest.h>

#include "tests/stages/decor/DecorTestKit.hpp"

namespace {

using game::S4_DecorSceen;

class DecorDrag : public decorTest::MiniDecor, public testing::Test {
protected:
    DecorDrag() { stage(); }

    void expectAt(const std::string& name, cc::Vec3 expected) {
        const cc::Vec3 p = where(name);
        EXPECT_NEAR(p.x, expected.x, 1e-4f) << name;
        EXPECT_NEAR(p.y, expected.y, 1e-4f) << name;
    }
    // Unlocks the first window the way the door icing does.
    void firstWindow() {
        answered();
        controller().WindowDragAdd();
    }
};

struct Reach {
    const char* what;
    float dx;     // from the place along x, where the window is held
    float depth;  // of the place; the carried window lies at 0
    bool placed;
};

class WindowReach : public DecorDrag, public testing::WithParamInterface<Reach> {};

// A window is placed the moment it is held within 0.5 of its place, in three
// dimensions; one let go a little farther away is placed as it is let go.
TEST_P(WindowReach, PlacedWhileHeldOrSentBack) {
    firstWindow();
    const cc::Vec3 start = where("Window1");
    carry("Window1", {0, -2.5f, 0});
    // The place is put beside the held window, not the pointer on the place: a
    // screen pixel is no exact fraction of a world unit.
    cc::GameObject& place = at("WindowShadow1");
    place.setPosition(where("Window1") + cc::Vec3{-GetParam().dx, 0, GetParam().depth});
    frames(1);  // held still, it gets a drag event every frame
    EXPECT_EQ(at("Window1").get<game::S4_DecorDrag>() == nullptr, GetParam().placed);
    EXPECT_EQ(plays("DropSound3"), GetParam().placed ? 2 : 1);  // one came with the unlock
    release();
    EXPECT_EQ(plays("DropSound3"), 2) << "let go: placed";
    EXPECT_EQ(plays("TryAgain"), 0);
    seconds(0.6);
    expectAt("Window1", place.position());
    EXPECT_EQ(at("Window1").localScale().x, 2);
    EXPECT_EQ(order("Window1"), 5);
    EXPECT_EQ(at("Window1").parent(), nullptr) << "taken out of its parent";
    EXPECT_TRUE(draggable("Window2")) << "the next window is offered";
    EXPECT_NE(where("Window1").x, start.x);
}

INSTANTIATE_TEST_SUITE_P(Decor, WindowReach,
                         testing::Values(Reach{"AtTheEdge", 0.5f, 0, true},
                                         Reach{"AtTheEdgeInDepth", 0, 0.5f, true},
                                         Reach{"NearButDeeper", 0.375f, 0.375f, false},  // 0.53
                                         Reach{"Farther", 0.625f, 0, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(DecorDrag, TheIcingTubeIsPlacedFromItsWiderReach) {
    answered();
    carry("IcerTube", kTubeTarget + cc::Vec3{0.375f, 0.375f, 0});  // 0.53: farther than a window's
    EXPECT_EQ(at("IcerTube").get<game::S4_DecorDrag>(), nullptr);
    EXPECT_EQ(order("IcerTube"), 20) << "it stays above everything";
    release();
    seconds(0.7);
    EXPECT_TRUE(at("IcerTube").component<cc::Animator>().enabled());
    EXPECT_TRUE(at("Door").component<cc::Animator>().enabled());
    seconds(1.5);
    EXPECT_TRUE(draggable("Window1")) << "the first window 1.5 s after the icing";
    EXPECT_EQ(hand(), "S4 Hand Anim2");
}

TEST_F(DecorDrag, TheIcingTubeLetGoFarAwayGoesHomeAndPointsAgain) {
    answered();
    at("IcerTube").component<cc::SpriteRenderer>().sortingOrder = 6;
    carry("IcerTube", {3, 3, 0});
    EXPECT_EQ(hand(), "S4 Hand Anim");
    release();
    seconds(0.45);
    EXPECT_EQ(order("IcerTube"), 20);
    seconds(0.1);
    expectAt("IcerTube", kTube);
    EXPECT_EQ(order("IcerTube"), 6);
    EXPECT_EQ(hand(), "S4 Hand Anim1");
}

// Every pick-up is heard and so is every release away from the target, where
// the object flies home; a placement sends nothing home.
TEST_F(DecorDrag, PickUpsAndReleasesAwayFromTheTargetAreHeard) {
    answered();
    carry("IcerTube", {3, 3, 0});
    release();
    EXPECT_EQ(plays("DragSound1"), 1);
    EXPECT_EQ(plays("TryAgain"), 1) << "a miss";
    seconds(0.5);
    carry("IcerTube", kTube + cc::Vec3{0.2f, 0, 0});
    release();
    EXPECT_EQ(plays("DragSound1"), 2);
    EXPECT_EQ(plays("Upsound"), 1) << "only touched where it lies";
    seconds(0.5);
    carry("IcerTube", kTubeTarget);
    release();
    EXPECT_EQ(plays("DragSound1"), 3);
    EXPECT_EQ(plays("Upsound") + plays("TryAgain"), 2) << "placed, not sent home";
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

// Caught again on its way home and iced at once: the return's end finds the
// tube placed and leaves it as the placement left it.
TEST_F(DecorDrag, TheIcingTubeCaughtOnItsWayHomeCanStillBePlaced) {
    answered();
    carry("IcerTube", {0, 0, 0});
    release();
    seconds(0.2);
    press(where("IcerTube"));
    moveTo(kTubeTarget);
    EXPECT_EQ(at("IcerTube").get<game::S4_DecorDrag>(), nullptr);
    release();
    seconds(0.8);
    expectAt("IcerTube", kTubeTarget);
    EXPECT_EQ(order("IcerTube"), 20);
    EXPECT_EQ(hand(), "S4 Hand Anim");
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

// Whatever the order, the table changes once, on the fifth placement; an item
// let go on the way comes back to order 2.
TEST_F(DecorDrag, TableItemsInAnyOrder) {
    controller().StartDecoration();
    seconds(1.25);
    carry("Obj2", {0, 0, 0});
    EXPECT_TRUE(shown("ShadowObj2"));
    release();
    seconds(0.55);
    expectAt("Obj2", {-3, 2.5f, 0});
    EXPECT_EQ(order("Obj2"), 2) << "not the 7 it had";
    EXPECT_FALSE(shown("ShadowObj2"));

    for (int n : {3, 1, 5, 2, 4}) {
        carry(cc::numbered("Obj", n), where(cc::numbered("ShadowObj", n)));
        release();
        if (n != 4) seconds(0.6);
        EXPECT_FALSE(onTable(1).activeSelf()) << "not yet after item " << n;
    }
    EXPECT_EQ(S4_DecorSceen::ObjectCount, 5);
    EXPECT_EQ(count("On Table5"), 1u);
    seconds(0.5);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(onTable(n).activeSelf()) << n;
        EXPECT_FALSE(shown(cc::numbered("Obj", n))) << n;
        EXPECT_TRUE(at(cc::numbered("tick", n)).component<cc::Image>().enabled()) << n;
    }
    EXPECT_FALSE(bar().activeSelf());
    EXPECT_EQ(at("DoorBtn1").component<cc::SpriteRenderer>().sprite.name, "fridge_closed");
    seconds(0.3);
    EXPECT_TRUE(draggable("cone1")) << "the first cone 0.3 s later";
    EXPECT_EQ(hand(), "S4 Hand Anim3");
}

TEST_F(DecorDrag, TheFourthConeOffersTheFirstDecoration) {
    controller().ConeStickDrag();
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(draggable(cc::numbered("cone", n))) << n;
        carry(cc::numbered("cone", n), where(cc::numbered("ConeShadow", n)));
        release();
        seconds(0.55);
        EXPECT_EQ(count("On House Cone" + std::to_string(n)), 1u);
        EXPECT_EQ(at(cc::numbered("cone", n)).parent(), nullptr);
    }
    EXPECT_EQ(S4_DecorSceen::DecorObjCount, 1);
    EXPECT_TRUE(draggable("Sweet1"));
    EXPECT_TRUE(colliderOn("DecorShadow1"));
    EXPECT_FALSE(colliderOn("DecorShadow2"));
    EXPECT_EQ(hand(), "S4 Hand Anim4");
}

TEST_F(DecorDrag, ADecorationIsAcceptedWhileHeld) {
    S4_DecorSceen::HandIndCount = 3;  // as the cones leave it
    controller().DecorsDragAdd();
    press(where("Sweet1"));
    EXPECT_EQ(hand(), "S4 Hand Anim");
    EXPECT_TRUE(shown("DecorShadow1"));
    at("HandIndication").component<cc::Animator>().play("S4 Hand Anim4");
    moveTo({0, -1, 0});
    EXPECT_EQ(hand(), "S4 Hand Anim4") << "its drag leaves the hand alone";
    moveTo(where("DecorShadow1"));
    frames(1);
    EXPECT_EQ(count("Show 1"), 1u);
    EXPECT_FALSE(shown("Sweet1"));
    EXPECT_EQ(at("DecorShadow1").component<cc::SpriteRenderer>().color.a, 1);
    EXPECT_EQ(at("DecorShadow1").get<game::S4_DecorCollider>(), nullptr);
    EXPECT_EQ(at("DecorShadow1").get<cc::Rigidbody2D>(), nullptr);
    EXPECT_EQ(S4_DecorSceen::DecorObjCount, 2);
    EXPECT_TRUE(draggable("Sweet2"));
    EXPECT_EQ(hand(), "S4 Hand Anim5");
    const cc::Vec3 held = where("Sweet1");
    release();
    seconds(0.6);
    expectAt("Sweet1", held);
}

TEST_F(DecorDrag, TheLastDecorationEndsTheStage) {
    for (int n = 1; n <= 4; ++n) {
        controller().DecorsDragAdd();
        S4_DecorSceen::DecorObjCount = n;
    }
    at("DecorShadow4").component<cc::BoxCollider2D>().setEnabled(true);
    carry("Sweet4", where("DecorShadow4"));
    frames(1);
    release();
    EXPECT_EQ(plays("YourRBest"), 1);
    seconds(1.25);
    EXPECT_EQ(count("Shukaran "), 5u);
}

TEST_F(DecorDrag, ADecorationLetGoElsewhereGoesBackToItsSize) {
    S4_DecorSceen::HandIndCount = 3;
    controller().DecorsDragAdd();
    const cc::Vec3 start = where("Sweet1");
    carry("Sweet1", {-6, 3, 0});
    seconds(0.4);
    EXPECT_NEAR(at("Sweet1").localScale().x, 1.25f, 1e-4f);
    release();
    seconds(0.5);
    expectAt("Sweet1", start);
    EXPECT_NEAR(at("Sweet1").localScale().x, 1, 1e-4f);
    EXPECT_FALSE(shown("DecorShadow1"));
    EXPECT_EQ(hand(), "S4 Hand Anim4");
}

TEST_F(DecorDrag, AColliderOfAnotherTagChangesNothing) {
    controller().DecorsDragAdd();
    cc::GameObject& stranger = thing("Crumb", {0, 0, 0});
    collider(stranger, {1, 1});
    stranger.setTag("Crumbs");
    frames(1);
    stranger.setPosition(where("DecorShadow1"));
    frames(2);
    EXPECT_EQ(count("Show 1"), 0u);
    EXPECT_TRUE(shown("Crumb"));
    EXPECT_NE(at("DecorShadow1").get<game::S4_DecorCollider>(), nullptr);
    EXPECT_EQ(S4_DecorSceen::DecorObjCount, 1);
}

TEST_F(DecorDrag, APlacedObjectIgnoresPresses) {
    firstWindow();
    carry("Window1", where("WindowShadow1"));
    release();
    seconds(0.6);
    const cc::Vec3 placed = where("Window1");
    carry("Window1", {0, 0, 0});
    release();
    expectAt("Window1", placed);
    EXPECT_EQ(plays("DragSound1"), 1);
}

}  // namespace
