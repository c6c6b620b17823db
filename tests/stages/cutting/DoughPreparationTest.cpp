/*
 * Plays the early steps of the cutting stage, from laying six items on the table to rolling the
 * dough, and checks what the controller and its drags do at each drop. The fixture starts a
 * controller in a small scene; a case then adds the objects its step needs, sets the stage's
 * static flags to the right moment and acts through grab, carry and release. Results are read from
 * log lines, sprites, hints and the presence of a Drag. Returns and landings go on after the
 * release, so a case lets some time pass before it reads where things ended.
 */
#include <gtest/gtest.h>

#include "tests/stages/cutting/CuttingTestKit.hpp"

namespace {

using cuttingTest::Drag;
using cuttingTest::Stage;

class DoughPreparation : public cuttingTest::MiniCutting, public testing::Test {
protected:
    // The controller starts here, before a case adds its objects. A case therefore adds the Drag
    // itself, or brings the stage to the step that adds it.
    DoughPreparation() { stage(); }
};

// The drops measured in local positions; every parent here sits at the origin.
struct RadiusCase {
    const char* object;
    cc::Vec3 target;
    cc::Vec3 toEdge;  // exactly the radius away from the target
    float radius;
    const char* line;
};

class DropRadius : public DoughPreparation, public testing::WithParamInterface<RadiusCase> {};

// Approaches the target from outside: 1.02 times the radius must not land (0.51 for the dough),
// the radius itself must. A landing shows in three ways: its log line, the lost drag and the lost
// collider.
TEST_P(DropRadius, LandsAtTheRadiusAndNotBeyond) {
    const RadiusCase& c = GetParam();
    thing(c.object, {4, 3}).add<Drag>();
    // The object under test may itself be the knife or the flour, so only the missing ones are
    // made and no name is used twice.
    for (const char* next : {"Knife", "Flour", "FlourLayer"})
        if (!engine.graph().find(next)) thing(next, {6, -4});

    const cc::Vec3 edge = c.target + c.toEdge;
    // The comparison is exact on purpose: if the sum above rounded, the case would stand beside
    // the edge and prove nothing about it.
    ASSERT_EQ(cc::distance(edge, c.target), c.radius);
    grab(c.object);
    carry(c.object, c.target + c.toEdge * 1.02f);
    EXPECT_FALSE(logged(c.line));
    carry(c.object, edge);
    EXPECT_TRUE(logged(c.line));
    EXPECT_FALSE(hasDrag(c.object));
    EXPECT_EQ(engine.find(c.object).get<cc::BoxCollider2D>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    CuttingStage, DropRadius,
    testing::Values(RadiusCase{"Dough", {2.73f, 0.41f}, {0.5f, 0}, 0.5f, "DoughIn"},
                    RadiusCase{"Knife", {-0.95f, -1.57f}, {0.7f, 0}, 0.7f, "KnifeIn"},
                    RadiusCase{"Flour", {-2.5f, -0.84f}, {0, 0.4f}, 0.4f, "Flour On RollingBoard"}),
    [](const auto& info) { return std::string(info.param.object); });

// "Cut2" goes into the bowl during the first layer and onto "Cut1" during the second.
struct HalfCase {
    bool doughCut2;
    cc::Vec3 at;
    const char* landed;  // nullptr: stays in the hand
};

class HalfDrop : public DoughPreparation, public testing::WithParamInterface<HalfCase> {};

// Tries both drop points under both values of the flag, so each point is seen to accept the half
// in one layer and to refuse it in the other.
TEST_P(HalfDrop, LandsOnlyWhereItsLayerSends) {
    const HalfCase& c = GetParam();
    thing("Flour", {6, -4});
    cc::GameObject& pieces = this->pieces();
    pieces.setActive(true);
    thing("Cut1", {-1.08f, -2.11f}, true, &pieces);
    thing("Cut2", {3, 2}, true, &pieces).add<Drag>();
    Stage::DoughCut2 = c.doughCut2;

    grab("Cut2");
    carry("Cut2", c.at);
    for (const char* line : {"Cut2 In Bowl", "Cut2 On Woden Board"})
        EXPECT_EQ(logged(line), c.landed && std::string(line) == c.landed) << line;
    // The null test comes first, because a std::string must not be compared with a null pointer.
    // Both lines are checked in each case, so a landing in the wrong place fails too.
    EXPECT_EQ(hasDrag("Cut2"), c.landed == nullptr);
}

INSTANTIATE_TEST_SUITE_P(CuttingStage, HalfDrop,
                         testing::Values(HalfCase{false, {-3.57f, -2.23f}, "Cut2 In Bowl"},
                                         HalfCase{false, {-1.08f, -2.11f}, nullptr},
                                         HalfCase{true, {-3.57f, -2.23f}, nullptr},
                                         HalfCase{true, {-1.08f, -2.11f}, "Cut2 On Woden Board"}));

// Only "Cut2" is carried; "Cut1" starts at (-1.5, -2) and has to be moved by the stage itself to
// (-1.08, -2.11). The same landing unlocks the flour, which has no drag until then.
TEST_F(DoughPreparation, TheHalfInTheBowlSendsTheOtherOntoTheRollingSpot) {
    thing("Flour", {6, -4});
    cc::GameObject& pieces = this->pieces();
    pieces.setActive(true);
    thing("Cut1", {-1.5f, -2}, true, &pieces);
    thing("Cut2", {-0.6f, -2}, true, &pieces).add<Drag>();
    grab("Cut2");
    carry("Cut2", {-3.57f, -2.23f});
    release();
    seconds(0.5);
    EXPECT_EQ(engine.find("Cut1").position(), cc::Vec3(-1.08f, -2.11f));
    EXPECT_EQ(engine.find("Cut2").position(), cc::Vec3(-3.57f, -2.23f));
    EXPECT_EQ(sprite("Cut2").sortingOrder, 12);
    EXPECT_EQ(hint(), "HandAnim1");
    EXPECT_TRUE(hasDrag("Flour"));
}

// Six items stand 2 units apart with colliders 1.5 wide, so a press at one item's centre cannot
// reach its neighbour. Each shadow lies 2 units below its item, and each tick starts switched off.
class Items : public DoughPreparation {
protected:
    Items() {
        for (int n = 1; n <= 6; ++n) {
            cc::GameObject& item = thing(cc::numbered("Obj", n), {-6.0f + 2 * n, 0});
            flatCollider(item, {1.5f, 1.5f}).add<Drag>();
            thing(cc::numbered("ShadowObj", n), {-6.0f + 2 * n, -2}, false);
            engine.graph().create(cc::numbered("tick", n)).add<cc::Image>().setEnabled(false);
        }
        thing("Dough", {-4, -2});
    }
    // Returns right after the release. The landing is already counted by then, but the item may
    // still be moving and turning, so callers wait before they check where it ended.
    void place(int n, cc::Vec3 at) {
        grab(cc::numbered("Obj", n));
        carry(cc::numbered("Obj", n), at);
        release();
    }
    cc::Vec3 shadow(int n) { return engine.find(cc::numbered("ShadowObj", n)).position(); }
};

// Let go out of a child's reach of its shadow, an item goes home; near its
// shadow (the other shadows hidden), it lands on its own.
TEST_F(Items, AnItemLandsOnlyOnItsOwnShadow) {
    // The drop point is 3.5 units from the shadow, though only 1.5 above the item's home.
    place(2, shadow(2) + cc::Vec3(0, 3.5f));
    EXPECT_EQ(Stage::ObjectCount, 0);
    EXPECT_FALSE(engine.find("tick2").component<cc::Image>().enabled());
    seconds(0.3);
    EXPECT_EQ(sprite("Obj2").sortingOrder, 2);  // home again

    // The shadow of item 3 is 2 units from that of item 2, and this drop still counts, where 3.5
    // units did not.
    place(2, shadow(3));
    EXPECT_EQ(Stage::ObjectCount, 1);
    EXPECT_TRUE(logged("On Table1"));
    EXPECT_TRUE(engine.find("tick2").component<cc::Image>().enabled());
}

// A child quick enough to place an item before its checklist shows: the
// item lands whole and its tick is there when the checklist comes.
TEST_F(Items, AnItemPlacedBeforeTheChecklistShowsLandsWhole) {
    cc::GameObject& bar = engine.graph().create("Checklist");
    // The tick hangs under an inactive parent, so its image can be switched on but not seen. The
    // last checks show that the switch is kept until the parent becomes active.
    engine.find("tick2").setParent(&bar);
    bar.setActive(false);
    place(2, shadow(2));
    EXPECT_EQ(Stage::ObjectCount, 1);
    EXPECT_FALSE(hasDrag("Obj2"));
    seconds(0.6);
    EXPECT_LT(cc::distance(engine.find("Obj2").position(), shadow(2)), 1e-3f);
    bar.setActive(true);
    EXPECT_TRUE(engine.find("tick2").component<cc::Image>().enabled());
    EXPECT_EQ(errors(), 0);
}

// A landing is counted at the drop but finishes later. With the sixth dropped at once, the fifth
// finishes when the count is already full, so two finishes could each start the table work.
TEST_F(Items, TheSixthLandingStartsTheTableWorkOnce) {
    for (int n = 1; n <= 5; ++n) place(n, shadow(n));
    place(6, shadow(6));  // while the fifth is still turning
    seconds(0.5);
    EXPECT_TRUE(Stage::ObjectOnTable);
    EXPECT_FALSE(engine.graph().find("Bar"));
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(sprite(cc::numbered("Obj", n)).enabled()) << n;
    EXPECT_FALSE(engine.find("Drawer").component<cc::Collider>().enabled());
    seconds(1.0);
    EXPECT_EQ(count("Hand Ind1"), 1);
    EXPECT_TRUE(hasDrag("Dough"));
    // The extra two seconds give a second start time to show itself; the count must still be one.
    seconds(2.0);
    EXPECT_EQ(count("Hand Ind1"), 1);
    EXPECT_EQ(errors(), 0);
}

// Follows the sorting order through a missed drop: 6 at rest, 20 in the hand, 14 on the way home,
// 6 again once there.
TEST_F(DoughPreparation, AReleasedDoughReturnsAtFourteenThenTakesItsOrderBack) {
    thing("Dough", {-4, -2}).add<Drag>();
    sprite("Dough").sortingOrder = 6;
    // The statics are set directly, so the case reaches the dough step without placing six items
    // first.
    Stage::ObjectOnTable = true;
    Stage::HandIndCount = 1;
    grab("Dough");
    EXPECT_EQ(sprite("Dough").sortingOrder, 20);
    EXPECT_EQ(hint(), "HandAnim");
    carry("Dough", {0, 3});
    release();
    EXPECT_EQ(sprite("Dough").sortingOrder, 14);
    seconds(0.3);
    EXPECT_EQ(engine.find("Dough").position(), cc::Vec3(-4, -2));
    EXPECT_EQ(sprite("Dough").sortingOrder, 6);
    EXPECT_EQ(hint(), "HandAnim1");
}

// The pin starts on top of the dough, so a grab alone already brings drag events inside the
// rolling area. The sheets start clear and the halves opaque, because rolling fades one in and the
// other out.
class Rolling : public DoughPreparation {
protected:
    Rolling() {
        cc::GameObject& pin = deepCollider(thing("rolling-pin", kInside), {3, 1.5f});
        pin.add<cc::AudioSource>().setEnabled(false);
        thing("RollingPInIND", {-1, -2}, false);
        for (const char* half : {"Cut1", "Cut2"}) animated(thing(half, {-1, -2}), "states");
        for (const char* sheet : {"PlanDough1", "PlanDough2"})
            thing(sheet, {-1, -2}).component<cc::SpriteRenderer>().color.a = 0;
        pin.add<Drag>();
    }
    // Counts whole lines: "IN Rolling Pin1", logged at the first event, is not taken for a roll.
    int rolls() { return count("IN Rolling Pin"); }
    static constexpr cc::Vec3 kInside{-1, -2, 0};
};

// Being inside the area is not enough to roll; the pin has to move between events.
TEST_F(Rolling, TheFirstEventAndAStillPinNeverRoll) {
    grab("rolling-pin");
    EXPECT_TRUE(logged("IN Rolling Pin1"));
    for (int i = 0; i < 5; ++i) hold();
    EXPECT_EQ(rolls(), 0);
    EXPECT_EQ(sprite("PlanDough1").color.a, 0);
}

// A second of rolling rolls the sheet as far at any frame rate: it grows by
// the time rolled, not by the drag events.
class RollingRate : public Rolling, public testing::WithParamInterface<int> {};

TEST_P(RollingRate, ASecondOfRollingRollsTheSame) {
    // Sets the frame length so that the loop below, with one event a frame, lasts one second at
    // each rate. The pin swings between 0.1 left and 0.1 right of its start, so it moves at each
    // event.
    frameTicks = cc::kTicksPerSecond / GetParam();
    grab("rolling-pin");
    for (int i = 1; i <= GetParam(); ++i)
        carry("rolling-pin", kInside + cc::Vec3(i % 2 == 0 ? 0.1f : -0.1f, 0));
    // Every second event rolls; at 30 a second one roll is a 30th of a second.
    EXPECT_NEAR(sprite("PlanDough1").color.a, 0.3f, 0.0201f);
    // Thirty steps of 0.013 leave 1 - 0.39 = 0.61. The margin is two such steps with a little room
    // for rounding, as 0.0201 is for the sheet's steps of 0.01.
    EXPECT_NEAR(sprite("Cut1").color.a, 1 - 30 * 0.013f, 0.0261f);
}

INSTANTIATE_TEST_SUITE_P(CuttingStage, RollingRate, testing::Values(30, 60, 144));

TEST_F(Rolling, AMovingPinRollsOnEverySecondEvent) {
    grab("rolling-pin");
    // x runs from -0.9 to -0.4, well inside the right border at -0.1, so no event is lost to the
    // border. Six events give three rolls: 3 * 0.01 on the sheet, 3 * 0.013 off the half.
    for (int i = 1; i <= 6; ++i) carry("rolling-pin", kInside + cc::Vec3(0.1f * i, 0));
    EXPECT_EQ(rolls(), 3);
    EXPECT_NEAR(sprite("PlanDough1").color.a, 0.03f, 1e-6);
    EXPECT_NEAR(sprite("Cut1").color.a, 1 - 3 * 0.013f, 1e-6);
    EXPECT_TRUE(engine.find("rolling-pin").component<cc::AudioSource>().enabled());
    release();
    EXPECT_FALSE(engine.find("rolling-pin").component<cc::AudioSource>().enabled());
}

struct BorderCase {
    cc::Vec3 at;
    bool rolls;
};

class RollingBorder : public Rolling, public testing::WithParamInterface<BorderCase> {};

// The first move after a grab is one that rolls, so a single carry decides each case.
TEST_P(RollingBorder, TheRectangleIsOpen) {
    grab("rolling-pin");
    carry("rolling-pin", GetParam().at);
    EXPECT_EQ(rolls(), GetParam().rolls ? 1 : 0);
}

// Pairs of points 0.01 apart, one pair for each side: x must lie between -1.96 and -0.1 and y
// between -2.85 and -1.24. A pin exactly on a border does not roll.
INSTANTIATE_TEST_SUITE_P(
    CuttingStage, RollingBorder,
    testing::Values(BorderCase{{-1.95f, -2}, true}, BorderCase{{-1.96f, -2}, false},
                    BorderCase{{-0.11f, -2}, true}, BorderCase{{-0.1f, -2}, false},
                    BorderCase{{-1, -1.25f}, true}, BorderCase{{-1, -1.24f}, false},
                    BorderCase{{-1, -2.84f}, true}, BorderCase{{-1, -2.85f}, false}));

TEST_F(Rolling, ARolledSheetSendsThePinHomeForGood) {
    for (const char* o : {"Knife", "mold1", "mold2"}) thing(o, {5, 0}, false);
    // Nearly rolled already, so one move over the dough finishes the sheet instead of some 75
    // steps of 0.01.
    sprite("PlanDough1").color.a = 0.75f;
    engine.find("rolling-pin").setPosition({2, -4});
    // The fixture's drag took the dough as the pin's home. It is replaced after the move, with a
    // frame between for the old one to go, so that going home is a real journey.
    engine.find("rolling-pin").component<Drag>().destroy();
    frames(1);
    engine.find("rolling-pin").add<Drag>();  // remembers where it lies now

    grab("rolling-pin");
    carry("rolling-pin", kInside);
    EXPECT_TRUE(logged("Dough Plane 1"));
    EXPECT_FALSE(Stage::RollingPinRect);
    EXPECT_FALSE(hasDrag("rolling-pin"));
    release();
    seconds(0.35 + 0.3);
    EXPECT_EQ(engine.find("rolling-pin").position(), cc::Vec3(2, -4));
    EXPECT_EQ(sprite("rolling-pin").sortingOrder, 15);
    EXPECT_TRUE(sprite("mold1").enabled());
    EXPECT_TRUE(hasDrag("mold1"));

    // Earlier pick-ups may have played this sound, so the tap is judged by the difference. The pin
    // has lost its collider and must stay silent.
    const int pickUps = plays("DragSound1");
    tap({2, -4, 0});
    EXPECT_EQ(plays("DragSound1"), pickUps);
    EXPECT_EQ(engine.find("rolling-pin").get<cc::Collider>(), nullptr);
}

// For the second layer the flour is unlocked where its first drop left it.
TEST_F(DoughPreparation, FlourStillOnTheBoardLandsAtItsFirstDragEvent) {
    // The flour lies exactly on its target, so the event within grab is enough and no carry
    // follows. With DoughCut2 set, the landing must play the second layer's pouring and wake
    // "FlourLayer2".
    thing("Flour", {-2.5f, -0.84f});
    animated(engine.find("Flour"), "states").setEnabled(false);
    animated(thing("FlourLayer2", {-1, -2}), "states").setEnabled(false);
    Stage::DoughCut2 = true;
    engine.find("Flour").add<Drag>();
    grab("Flour");
    EXPECT_TRUE(logged("Flour On RollingBoard"));
    release();
    seconds(0.5);
    EXPECT_EQ(engine.find("Flour").component<cc::Animator>().currentState(), "Flour Pour Anim2");
    EXPECT_TRUE(engine.find("FlourLayer2").component<cc::Animator>().enabled());
}

}  // namespace
