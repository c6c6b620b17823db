/*
 * Plays the bowl steps of the kitchen scene through simulated presses, moves and waits, then
 * checks what the scene logs, sounds and draws. Each test first lays out its objects, where needed
 * queues a beforeStart hook that puts them in the scene's lists, and then calls kitchen() with a
 * variant; input comes after that. Progress is read back from the scene's static members and from
 * the engine's log and audio counts, so the order of steps within a test matters. A shared kit
 * builds tools with a small tip collider and drives them in and out of the mixture, which is how
 * whisking and folding are counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/stages/kitchen/KitchenTestKit.hpp"

namespace {

using game::_1KitchenSceen;

// Has no gtest base named here: each fixture below adds its own, Test for the plain tests and
// TestWithParam for the ones run over cases.
class BowlKit : public kitchenTest::MiniKitchen {
protected:
    // A tool with a small pass collider at its tip, off until the tool is in the bowl.
    cc::GameObject& tool(const char* name, const char* passCollider, cc::Vec3 at) {
        cc::GameObject& t = thing(name, at);
        t.add<cc::BoxCollider2D>().size = {1.5f, 1.5f};
        t.add<cc::AudioSource>().clip = name;
        cc::GameObject& tip = engine.graph().create(passCollider);
        tip.setParent(&t, false);
        auto& c = tip.add<cc::BoxCollider2D>();
        c.size = {0.1f, 0.1f};
        c.setEnabled(false);
        return t;
    }
    // Moves the held tool in and out of the bowl's narrow trigger `passes` times.
    void passes(int n, float outX, float inX, float y) {
        // One pass is a move in followed by a move out, so the tool ends outside and the next call
        // starts with a fresh entry. With n of 0 nothing moves.
        for (int i = 0; i < n; ++i) {
            moveTo({inX, y, 0});
            moveTo({outX, y, 0});
        }
        frames(1);
    }
    // Both ends count: 1 to 8 gives eight things, 0 to 8 gives nine. They share one spot away from
    // the bowl.
    std::vector<cc::ObjectRef> tableThings(int first, int last) {
        std::vector<cc::ObjectRef> things;
        for (int n = first; n <= last; ++n)
            things.push_back(thing(cc::numbered("Thing", n), {-7, -4}));
        return things;
    }
};

// The starting opacity and the pass that must finish the mixture. From 0.5 the third pass brings
// it to 0.95 and the fourth to 1.10; the fifth finds it opaque and completes.
struct WhiskCase {
    float alpha;
    int completingPass;
};

class Whisking : public BowlKit, public testing::TestWithParam<WhiskCase> {};
class MixingBowl : public BowlKit, public testing::Test {};

// Variant 1: the whisk lands in the bowl, is handed a second drag, and each
// time its tip comes into the mixture the mixture thickens by 0.15.
TEST_P(Whisking, CompletesWhenTheMixtureIsOpaque) {
    const WhiskCase c = GetParam();
    {
        cc::GameObject& layer = bowl("MixtureLayer", {0.45f, -1.45f}, c.alpha);
        // A box 0.1 wide around x 0.45 reaches from 0.40 to 0.50, so a tip at x -0.5 is well clear
        // of it and each return is a new entry.
        layer.component<cc::BoxCollider2D>().size = {0.1f, 0.5f};
        thing("MainBowl", {-0.1f, -2.1f});
        thing("bowl-back", {-0.1f, -2.1f});
        thing("cut", {-5, -3});
        thing("MainBowlInd", {0, 0}, false);
        thing("BowlSpot", {0.74f, -0.34f}, false);
        thing("ShadowBitter", {-0.23f, -1.83f}, false);
        thing("BiterInd", {3, -2}, false);
        tool("Bitter", "BitterCollider", {3, -3});
        const auto things = tableThings(1, 8);
        beforeStart([things](_1KitchenSceen& k) {
            // The things are named from 1 and stored from index 0, hence n - 1; slot 0 of the
            // scene's list is not touched.
            for (int n = 1; n <= 8; ++n) k.MainIngridients[n] = things[n - 1];
        });
        kitchen(1);
        engine.find("Bitter").add<game::S1_IngDrag>();
        press({3, -3, 0});
        moveTo({-0.1f, -2.1f, 0});
        EXPECT_EQ(plays("DropSound2"), 1) << "the whisk's landing in the bowl is heard";
        release();
        seconds(0.4 + 0.5 + 0.1);
        ASSERT_TRUE(_1KitchenSceen::BitterMixingBowl);
        // The whisking below needs this second drag; without it the press would have nothing to
        // carry, so the test stops here.
        ASSERT_NE(engine.find("Bitter").get<game::S1_IngDrag>(), nullptr);

        // The position is asked for again because the whisk has been carried from where it began.
        press(engine.find("Bitter").position());
        // Stops one pass short, 7 from alpha 0 or 4 from 0.5, so that the next pass alone is seen
        // to complete the mixture.
        passes(c.completingPass - 1, -0.5f, 0.45f, -1.45f);
        EXPECT_FALSE(logged("Mixture Complete")) << c.alpha;
        passes(1, -0.5f, 0.45f, -1.45f);
        release();
        // One detection per pass: a tip counted twice on one entry would fail here even if the
        // mixture completed.
        EXPECT_EQ(engine.log().count("Detect Bitter"), static_cast<size_t>(c.completingPass))
            << c.alpha;
        EXPECT_TRUE(logged("Mixture Complete")) << c.alpha;
        seconds(1.5);
        EXPECT_NE(engine.find("MainBowl").get<game::S1_IngDrag>(), nullptr);
        EXPECT_TRUE(engine.find("BowlSpot").component<cc::SpriteRenderer>().enabled());
        EXPECT_EQ(engine.find("Bitter").get<cc::BoxCollider2D>(), nullptr);
        EXPECT_EQ(engine.log().count("Detect Bitter"), static_cast<size_t>(c.completingPass))
            << "no pass after the mixture is done";
    }
}

// From alpha 0 the 8th pass completes (1.05 after the 7th); from 0.5 the 5th.
INSTANTIATE_TEST_SUITE_P(Mixture, Whisking, testing::Values(WhiskCase{0, 8}, WhiskCase{0.5f, 5}),
                         [](const testing::TestParamInfo<WhiskCase>& info) {
                             // gtest wants test name suffixes that are unique and made of letters,
                             // digits or underscores, so 0.5 is spelled out.
                             return info.param.alpha == 0 ? "FromAlpha0" : "FromAlphaHalf";
                         });

// Variant 3: the spatula comes in, then folds; the fridge stays locked until
// the folding is done and then opens for the bowl.
TEST_F(MixingBowl, FoldingCompletesOnTheFifthPassAndOnlyThenTheFridgeOpens) {
    // Item 17 stands at x -5 and item 18 at x -4, each straight above its own shadow.
    for (int n = 17; n <= 18; ++n) fetchItem(n, {-5.0f + n - 17, 0.5f}, {-5.0f + n - 17, -3.5f});
    cc::GameObject& mixture = bowl("Mixture", {0.6f, -1.5f}, 0);
    mixture.component<cc::BoxCollider2D>().size = {0.1f, 0.5f};
    thing("MIxtureBowl 1", {-6, -2});
    tool("Spatula", "Spatula Collider", {3, -3});
    for (int n = 18; n <= 19; ++n) hint(n);
    thing("ShadowSpatula", {-0.14f, -1.62f}, false);
    thing("FridgeInd", {2.7f, 1}, false);
    thing("MainBowl2", {-0.1f, -2.1f});
    thing("MainBowl2 Ind", {0, 0}, false);
    thing("FridgeSpot", {2.723f, 0.07f}, false);
    const auto shown = tableThings(0, 8);
    beforeStart([this, shown](_1KitchenSceen& k) {
        k.MainIngridients[18] = engine.find("MIxtureBowl 1");
        k.MainIngridients[19] = engine.find("Spatula");
        k.MainIngridients2nd.assign(shown.begin(), shown.end());
    });
    kitchen(3);
    for (int n = 17; n <= 18; ++n) {
        press(engine.find(cc::numbered("PickObj", n)).position());
        moveTo(engine.find(cc::numbered("Shadow", n)).position());
        release();
    }
    seconds(0.6);
    // The tap below tests the lock that follows the fetch, so both drops must have counted first.
    ASSERT_EQ(_1KitchenSceen::DragCount, 18);
    tap(engine.find("DoorBtn1").position());
    EXPECT_EQ(plays("Doors Btn Sound"), 0) << "locked since the end of the fetch";

    // The first mixture is poured by the scene's own step; here the spatula is unlocked at once.
    _1KitchenSceen::dragTime = true;
    engine.find("KitchenScene1").component<_1KitchenSceen>().AddMainDrag();
    press({3, -3, 0});
    moveTo({0.6f, -1.5f, 0});
    release();
    seconds(0.5);
    EXPECT_TRUE(logged("Woden spatula  In"));
    EXPECT_EQ(_1KitchenSceen::DragCount, 0);
    seconds(1.5);
    ASSERT_NE(engine.find("Spatula").get<game::S1_IngDrag>(), nullptr);
    // tool() creates the tip's collider disabled; the folding passes can be detected only with it
    // on.
    engine.find("Spatula Collider").component<cc::BoxCollider2D>().setEnabled(true);

    press(engine.find("Spatula").position());
    passes(4, -0.5f, 0.6f, -1.5f);
    // Letting go after four passes must neither finish the folding nor lose the count: the single
    // pass after the next press is the fifth.
    release();
    frames(20);
    EXPECT_FALSE(logged("Mixture Complete"));
    tap(engine.find("DoorBtn1").position());
    EXPECT_EQ(plays("Doors Btn Sound"), 0) << "still locked while folding";
    press(engine.find("Spatula").position());
    passes(1, -0.5f, 0.6f, -1.5f);
    release();
    EXPECT_TRUE(logged("Mixture Complete"));
    EXPECT_EQ(engine.log().count("Spatula Detect"), 5u);

    seconds(1 + 0.85);
    EXPECT_TRUE(colliderOn("DoorBtn1"));
    tap(engine.find("DoorBtn1").position());
    // Exactly one sound over the whole test, so the two earlier taps on the locked door added
    // none.
    EXPECT_EQ(plays("Doors Btn Sound"), 1);
    EXPECT_NE(engine.find("MainBowl2").get<game::S1_IngDrag>(), nullptr);
    EXPECT_TRUE(engine.find("FridgeSpot").component<cc::SpriteRenderer>().enabled());
    EXPECT_EQ(engine.find("DoorBtn1").component<cc::SpriteRenderer>().sprite.name, "fridge_open");
}

// One bowl with the place it is carried to. The names must match the objects the scene looks for
// in that variant.
struct BowlPlaceCase {
    int variant;
    const char* bowl;
    const char* hint;
    const char* place;
    cc::Vec3 at;  // where the bowl is taken: MainBowlPos, MainBowlPos2
};

class BowlPlaces : public BowlKit, public testing::TestWithParam<BowlPlaceCase> {};

// A bowl's place is drawn from when the bowl may be carried there until it is
// in: before, it is a place with nothing to put on it; a wrong drop leaves it.
TEST_P(BowlPlaces, ShowOnlyWhileTheBowlMayGoThere) {
    const BowlPlaceCase c = GetParam();
    thing(c.bowl, {-0.1f, -2.1f});
    thing("bowl-back", {-0.1f, -2.1f});
    thing("MixtureLayer", {-0.1f, -2.1f});
    thing(c.hint, {0, 0}, false);
    thing(c.place, c.at, false);
    kitchen(c.variant);
    // Kept as a reference so that each check below reads the renderer's state at that moment.
    auto& place = engine.find(c.place).component<cc::SpriteRenderer>();
    frames(10);
    EXPECT_FALSE(place.enabled());

    cc::GameObject& bowl = engine.find(c.bowl);
    bowl.add<game::S1_IngDrag>();
    // No frame runs between adding the drag and this check, so the place has to appear at once.
    EXPECT_TRUE(place.enabled());
    press(bowl.position());
    moveTo({-5, -3, 0});
    release();
    seconds(0.5);
    EXPECT_TRUE(place.enabled()) << "dropped elsewhere, the bowl may still go there";

    // Pressed wherever the bowl lies after the wrong drop, which need not be where it was let go.
    press(bowl.position());
    moveTo(c.at);
    release();
    seconds(0.6);
    // The scene logs another name than the object's: MainBowl is reported as MixtureBowl,
    // MainBowl2 as MixtureBowl2. The std::string makes the comparison one of text, not of
    // pointers.
    EXPECT_TRUE(
        logged(std::string(c.bowl == std::string("MainBowl") ? "MixtureBowl" : "MixtureBowl2") +
               " Placed"));
    EXPECT_FALSE(place.enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Kitchen, BowlPlaces,
    testing::Values(BowlPlaceCase{1, "MainBowl", "MainBowlInd", "BowlSpot", {0.74f, 0.04f, 0}},
                    BowlPlaceCase{
                        3, "MainBowl2", "MainBowl2 Ind", "FridgeSpot", {2.723f, 0.393f, 0}}),
    [](const testing::TestParamInfo<BowlPlaceCase>& info) {
        return info.param.variant == 1 ? "TheBowlSetAside" : "TheBowlIntoTheFridge";
    });

}  // namespace
