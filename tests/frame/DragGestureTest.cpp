/*
 * Plays presses, moves and releases on draggable objects in a running engine and checks what the
 * drag components make of them. Drag1 stands for the plain drag; FakeStageDrag adds the shared
 * stage rules, with FakeStage as the controller that counts placements and cheers. A press raises
 * the piece and shows its shadow, moves carry it and may snap it home, and a release either takes
 * it within a wider reach or answers with a sound. The pieces find shadows, ticks, sounds and
 * controller by object name, so stageScene() has to come before the first press that needs them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/Drag1.hpp"
#include "frame/IdleHint.hpp"
#include "frame/StageDrag.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/core/Names.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/ui/Image.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace {

// A stage controller with nothing but its cheer and its placement counter.
class FakeStage : public cc::Component {
public:
    static constexpr std::string_view typeName = "FakeStage";
    // Static because the rules below hold its address. It therefore outlives a test, and the
    // fixture sets it back to 0.
    static inline int PieceCount = 0;
    static inline int cheers = 0;
    void CheerSound() { ++cheers; }
    static void reflect(cc::Reflect<FakeStage>&) {}
};

// A stage drag component: the shared frame with one row of rules, and a
// release that logs, to see where the event comes.
class FakeStageDrag : public game::StageDrag {
public:
    static constexpr std::string_view typeName = "FakeStageDrag";
    // The names here have to match the objects stageScene() creates, and the pieces are numbered 1
    // to 12. The row is not const, so that a test can change one rule before it adds the
    // component.
    static inline game::StageDragRules row{"Piece",
                                           "PieceShadow",
                                           1,
                                           12,
                                           0.2f,
                                           0.3f,
                                           &FakeStage::PieceCount,
                                           game::PlacedSorting::CounterPlusSix,
                                           "Fake Stage",
                                           &game::cheerOf<FakeStage>,
                                           "sparkle"};

    // Some tests put row back right after add(), so the drag must have taken over its rules by the
    // end of its construction.
    FakeStageDrag() : StageDrag(row) {}

    static void reflect(cc::Reflect<FakeStageDrag>& r) { reflectStageDrag(r); }

protected:
    // Trying on each drag event is what lets a piece snap home while the finger is still down.
    void stagePointerDrag() override { takeIfAtPlace(); }
    void takeIfAtPlace() override {
        // Empty as long as the piece is not taken; once it is, the tween that turns it to its
        // shadow's angle.
        if (auto turn = placeOnShadow()) {
            // Placing removes this component from its object, while the turn completes frames
            // later. The callback therefore holds a copy of the name and the engine, and must not
            // capture this.
            const std::string name = object().name();
            cc::Engine& e = engine();
            turn->onComplete([&e, name] { e.log().info("turned " + name); });
        }
    }
    // The log line marks the moment of the component's own release work: the up event has to come
    // after it, and a placed piece must not write it.
    void stagePointerUp() override { log("own release"); }
};

// Handed to the engine's constructor, so the fakes are known besides the game's own types before
// any test adds one.
void registerFakes(cc::TypeRegistry& registry) {
    game::registerGameTypes(registry);
    registry.add<FakeStage>();
    registry.add<FakeStageDrag>();
}

void expectNear(cc::Vec3 actual, cc::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// A fresh engine for each test, with the static counters set back and a camera in place, plus the
// helpers that build a stage by name.
class DragGesture : public frameTest::GameEngine, public testing::Test {
protected:
    DragGesture() : GameEngine(registerFakes) {
        FakeStage::PieceCount = 0;
        FakeStage::cheers = 0;
        engine.graph().create("Main Camera").add<cc::Camera>();
    }

    // A 2 x 2 draggable with a sprite at sorting order 3.
    cc::GameObject& draggable(const char* name, cc::Vec3 at) {
        cc::GameObject& o = engine.graph().create(name);
        o.setPosition(at);
        o.add<cc::SpriteRenderer>().sortingOrder = 3;
        // The box reaches 1 unit to each side of the centre, so a press 0.9 away still picks the
        // object up.
        o.add<cc::BoxCollider2D>().size = {2, 2};
        return o;
    }
    cc::GameObject& sound(const char* name) {
        cc::GameObject& o = engine.graph().create(name);
        // The clip is named after its object, so plays() can be asked with the object's name.
        o.add<cc::AudioSource>().clip = name;
        return o;
    }
    // Everything a stage scene has for its numbered pieces.
    void stageScene() {
        engine.graph().create("Fake Stage").add<FakeStage>();
        sound("DragSound1");
        sound("DropSound2");
        sound("Upsound");
        sound("TryAgain");
        engine.graph().create("sparkle").add<cc::ParticleEffect>();
        for (int n = 1; n <= 12; ++n) {
            cc::GameObject& shadow = engine.graph().create(cc::numbered("PieceShadow", n));
            // The shadows stand 1 unit apart: number 1 at x = -5, number 2 at -4, number 12 at 6.
            // Neighbours are thus within reach of the same release, which the let-go cases depend
            // on.
            shadow.setPosition({-6.0f + n, -3, 0});
            // Scale, angle and sorting order all differ from a fresh piece's, so a test can tell
            // when the piece has taken them over.
            shadow.setLocalScale({1.5f, 1.5f, 1});
            shadow.setRotation(30);
            auto& sprite = shadow.add<cc::SpriteRenderer>();
            sprite.sortingOrder = 4;
            // Hidden until its piece is picked up; shadowShown() reads this flag.
            sprite.setEnabled(false);
            engine.graph().create(cc::numbered("tick", n)).add<cc::Image>().setEnabled(false);
        }
    }
    // Counts since the engine started, so tests that loop over cases compare a difference.
    [[nodiscard]] int plays(const char* clip) { return engine.audio().silent()->playCount(clip); }
    [[nodiscard]] bool shadowShown(int n) {
        return engine.find(cc::numbered("PieceShadow", n))
            .component<cc::SpriteRenderer>()
            .enabled();
    }
};

TEST_F(DragGesture, PickedByACornerTheObjectKeepsItsOffsetFlatOnZ) {
    cc::GameObject& o = draggable("Plain", {0, 0, 2});
    o.add<game::Drag1>();
    // Pressing alone must not move the object. The grip is 0.9 off the centre on both axes and
    // stays so: with the pointer at (3, 1) the object is at (2.1, 0.1). Its z of 2 becomes 0 with
    // the first drag event.
    press({0.9f, 0.9f, 0});
    expectNear(o.position(), {0, 0, 2});  // no drag event yet
    moveTo({3, 1, 0});
    expectNear(o.position(), {2.1f, 0.1f, 0});
    moveTo({-2, -2, 0});
    expectNear(o.position(), {-2.9f, -2.9f, 0});
    release();
    moveTo({4, 4, 0});
    expectNear(o.position(), {-2.9f, -2.9f, 0});  // released: it stays
}

TEST_F(DragGesture, EventsComeAfterTheComponentsOwnWork) {
    stageScene();
    cc::GameObject& o = draggable("Crate", {0, 0, 0});
    auto& drag = o.add<FakeStageDrag>();
    std::vector<std::string> seen;
    // The listener reads the sorting order during the event: 20 proves that the pick-up work was
    // done by then, 3 would mean the event came too early.
    drag.ActionDownEvent.subscribe([&] {
        seen.push_back("down at order " +
                       std::to_string(o.component<cc::SpriteRenderer>().sortingOrder));
    });
    drag.ActionMoveEvent.subscribe(
        [&] { seen.push_back("move x " + std::to_string(std::lround(o.position().x))); });
    drag.ActionUpEvent.subscribe([&] {
        // The component's release line can only be the last in the log if its own work ran before
        // this event.
        seen.push_back(engine.log().lines().back().text == "own release" ? "up after release"
                                                                         : "up too early");
    });
    press({0, 0, 0});
    moveTo({2, 0, 0});
    // Hidden on purpose, so that the check at the end proves the release showed it again.
    engine.input().setCursorVisible(false);
    release();
    // The number of move events is not fixed, so only the first entry and the last two are
    // compared.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), "down at order 20");
    EXPECT_EQ(seen[seen.size() - 2], "move x 2");
    EXPECT_EQ(seen.back(), "up after release");
    EXPECT_TRUE(engine.input().cursorVisible()) << "a release shows the cursor";
}

TEST_F(DragGesture, WithoutListenersTheObjectStillMoves) {
    cc::GameObject& o = draggable("Plain", {0, 0, 0});
    auto& drag = o.add<game::Drag1>();
    int calls = 0;
    const auto id = drag.ActionMoveEvent.subscribe([&] { ++calls; });
    // Leaves an event that had a listener and has none now; raising it must do no harm to the
    // move.
    drag.ActionMoveEvent.unsubscribe(id);
    press({0, 0, 0});
    moveTo({1, 1, 0});
    release();
    EXPECT_EQ(calls, 0);
    expectNear(o.position(), {1, 1, 0});
}

TEST_F(DragGesture, AttachedAtRunTimeItBringsItsCollider) {
    cc::GameObject& o = engine.graph().create("Bare");
    o.add<game::Drag1>();
    // draggable() adds a collider itself, so this test starts from a bare object to see the drag
    // bring its own.
    ASSERT_NE(o.get<cc::BoxCollider2D>(), nullptr);
    EXPECT_TRUE(o.get<cc::BoxCollider2D>()->enabled());
}

TEST_F(DragGesture, PickUpRaisesTheOrderPlaysTheSoundAndLiftsANumberedPiece) {
    stageScene();
    cc::GameObject& o = draggable("Piece3", {0, 2, 0});
    o.setLocalScale({0.5f, 0.5f, 1});
    auto& drag = o.add<FakeStageDrag>();
    expectNear(drag.StartScale, {0.5f, 0.5f, 1});

    press({0, 2, 0});
    EXPECT_EQ(o.component<cc::SpriteRenderer>().sortingOrder, 20);
    // The order from before the press is kept here, as the renderer already shows 20.
    EXPECT_EQ(drag.SortingNo, 3);
    EXPECT_EQ(plays("DragSound1"), 1);
    EXPECT_TRUE(shadowShown(3));
    EXPECT_FALSE(shadowShown(1));
    // 12 frames at 60 a second. By then the piece has grown from 0.5 to its shadow's scale of 1.5.
    frames(12);  // 0.2 s
    expectNear(o.localScale(), {1.5f, 1.5f, 1});

    release();
    EXPECT_FALSE(shadowShown(3));
    // Stops just short of the end, so that the single frame after the check finishes the shrink
    // and a change in its length shows.
    frames(16);
    EXPECT_GT(o.localScale().x, 0.5f) << "the shrink takes 0.3 s";
    frames(1);
    expectNear(o.localScale(), {0.5f, 0.5f, 1});
}

TEST_F(DragGesture, PieceNamesAreMatchedWhole) {
    stageScene();
    struct Case {
        const char* name;
        // Piece10 must not light shadow 1 by its first digit. Piece01 is not the way a number is
        // written, 13 lies past the row's 12, and a bare Piece has no number.
        int shadow;  // 0: none
    } cases[] = {{"Piece10", 10}, {"Piece1", 1}, {"Piece01", 0}, {"Piece13", 0}, {"Piece", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cc::GameObject& o = draggable(c.name, {0, 2, 0});
        o.add<FakeStageDrag>();
        press({0, 2, 0});
        for (int n = 1; n <= 12; ++n) EXPECT_EQ(shadowShown(n), n == c.shadow) << "shadow " << n;
        release();
        // The next case puts its piece at the same spot, so this one has to be gone before the
        // next press.
        o.destroy();
        engine.step();
    }
}

TEST_F(DragGesture, StartValuesAreThoseAtAttachTime) {
    stageScene();
    cc::GameObject& o = draggable("Piece2", {0, 2, 0});
    // Moved and scaled between creation and add(): the drag has to record (1, 1) and 2, not the
    // values the object was created with.
    o.setPosition({1, 1, 0});
    o.setLocalScale({2, 2, 1});
    auto& drag = o.add<FakeStageDrag>();
    expectNear(drag.StartPosition, {1, 1, 0});
    expectNear(drag.StartScale, {2, 2, 1});
}

TEST_F(DragGesture, APieceNearItsShadowSnapsHomeAndCanNoLongerBeDragged) {
    stageScene();
    cc::GameObject& o = draggable("Piece2", {0, 2, 0});
    o.add<FakeStageDrag>();
    const cc::Vec3 shadow = engine.find("PieceShadow2").position();  // (-4, -3, 0)

    // While carried, a piece snaps only close to its shadow: 0.6 away is refused and 0.4 is taken,
    // so the limit lies between the two.
    press({0, 2, 0});
    moveTo({shadow.x + 0.6f, shadow.y, 0});
    EXPECT_EQ(FakeStage::PieceCount, 0) << "0.6 away is not close enough";
    moveTo({shadow.x + 0.4f, shadow.y, 0});
    EXPECT_EQ(FakeStage::PieceCount, 1);
    // The 1 is the counter after this placement, not the piece's number, which is 2. The tick
    // below goes by the piece's number instead.
    EXPECT_TRUE(engine.log().contains("On Table1"));
    EXPECT_FALSE(shadowShown(2));
    EXPECT_TRUE(engine.find("tick2").component<cc::Image>().enabled());
    EXPECT_FALSE(engine.find("tick1").component<cc::Image>().enabled());
    // The counter is raised before the order is worked out: 1 + 6 = 7. A later piece therefore
    // lies above the earlier ones.
    EXPECT_EQ(o.component<cc::SpriteRenderer>().sortingOrder, 7) << "counter + 6";
    EXPECT_EQ(FakeStage::cheers, 1);
    EXPECT_EQ(plays("DropSound2"), 1);
    expectNear(engine.find("sparkle").position(), {shadow.x, shadow.y + 0.3f, 0});
    EXPECT_TRUE(engine.find("sparkle").component<cc::ParticleEffect>().playing());
    // Drag and collider go at the moment of placing, before the finger lifts, so the moves and the
    // release that follow no longer reach the piece.
    EXPECT_EQ(o.get<FakeStageDrag>(), nullptr);
    EXPECT_EQ(o.get<cc::BoxCollider2D>(), nullptr);

    moveTo({3, 3, 0});  // the finger goes on: the piece no longer follows
    // Half a second, enough for the glide and the turn to end before position and angle are
    // compared.
    frames(30);
    expectNear(o.position(), shadow);
    EXPECT_NEAR(o.rotation(), 30, 1e-3f);
    EXPECT_TRUE(engine.log().contains("turned Piece2"));
    release();
    EXPECT_FALSE(engine.log().contains("own release")) << "a placed piece has no release work";
}

TEST_F(DragGesture, ShadowOrderRowTakesTheShadowsSortingOrder) {
    stageScene();
    // The row is static, so a changed rule would leak into later tests. It is put back as soon as
    // the component has been built.
    const game::StageDragRules kept = FakeStageDrag::row;
    FakeStageDrag::row.placedSorting = game::PlacedSorting::ShadowOrder;
    cc::GameObject& o = draggable("Piece1", {0, 2, 0});
    o.add<FakeStageDrag>();
    FakeStageDrag::row = kept;
    press({0, 2, 0});
    moveTo(engine.find("PieceShadow1").position());
    // The shadow's own 4; the counter rule would have given 1 + 6 = 7.
    EXPECT_EQ(o.component<cc::SpriteRenderer>().sortingOrder, 4);
}

TEST_F(DragGesture, WithoutThePickUpSoundThePressStopsWhereTheRowSays) {
    // There is no stageScene() here, so looking for the pick-up sound fails and ends the press at
    // that point. With the sound first the order is still 3; with the sorting first it has already
    // become 20.
    struct Case {
        bool soundFirst;
        int order;
    } cases[] = {{true, 3}, {false, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soundFirst);
        const game::StageDragRules kept = FakeStageDrag::row;
        FakeStageDrag::row.soundBeforeSorting = c.soundFirst;
        // A name without a number, so the lack of shadows plays no part.
        cc::GameObject& o = draggable("Crate", {0, 2, 0});
        auto& drag = o.add<FakeStageDrag>();
        FakeStageDrag::row = kept;
        int downs = 0;
        drag.ActionDownEvent.subscribe([&] { ++downs; });
        // The log keeps the errors of the case before, so the count is compared with its value at
        // the start of this one.
        const std::size_t errors = engine.log().errorCount();
        press({0, 2, 0});
        EXPECT_EQ(engine.log().errorCount(), errors + 1);
        EXPECT_EQ(o.component<cc::SpriteRenderer>().sortingOrder, c.order);
        EXPECT_EQ(downs, 0) << "the operation stopped before its event";
        release();
        o.destroy();
        engine.step();
    }
}

// Let go of, a piece is taken anywhere a small hand aims at its shadow, but
// not where it was only touched, nor on another open place that shows, nor
// out of reach. Piece2 lies at (0, 2); its shadow is at (-4, -3), Piece3's at
// (-3, -3).
TEST_F(DragGesture, ALetGoIsTakenWithinAChildsReachOfThePlace) {
    // None means there is no Piece3 at all, which makes its place count as filled. With the other
    // two Piece3 still waits, and its shadow is hidden or shown.
    enum Next { None, OpenHidden, OpenShown };
    struct Case {
        const char* what;
        cc::Vec3 start;
        // The first two cases bracket the reach: (2.2, 1.5) from the shadow is about 2.66 away and
        // taken, (2.5, 1.8) is about 3.08 and refused.
        cc::Vec3 letGo;
        // An open place that shows claims a release nearer to it. At (0.45, 0.26) from its own
        // shadow the piece is about 0.52 away and 0.61 from the next, so its own wins; at 1.1 from
        // its own and 0.1 from the next, it loses.
        Next next;
        bool taken;
        // TryAgain answers a real attempt. Upsound answers a piece that moved only 0.1 from where
        // it lay, although its shadow is just 1.4 away.
        const char* heard;  // when not taken
    } cases[] = {
        {"well within reach", {0, 2, 0}, {-4 + 2.2f, -3 + 1.5f, 0}, None, true, ""},
        {"just out of reach", {0, 2, 0}, {-4 + 2.5f, -3 + 1.8f, 0}, None, false, "TryAgain"},
        {"on the next open place", {0, 2, 0}, {-3 + 0.1f, -3, 0}, OpenShown, false, "TryAgain"},
        {"between the two, nearer its own",
         {0, 2, 0},
         {-4 + 0.45f, -3 + 0.26f, 0},
         OpenShown,
         true,
         ""},
        {"on the next place, not shown", {0, 2, 0}, {-3 + 0.1f, -3, 0}, OpenHidden, true, ""},
        {"on the next place, filled", {0, 2, 0}, {-3 + 0.1f, -3, 0}, None, true, ""},
        {"only touched beside it", {-4 + 1.5f, -3, 0}, {-4 + 1.4f, -3, 0}, None, false, "Upsound"},
    };
    stageScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeStage::PieceCount = 0;
        cc::GameObject& piece = draggable("Piece2", c.start);
        piece.add<FakeStageDrag>();
        cc::GameObject* next = nullptr;
        if (c.next != None) {
            // Parked at (6, 2), out of the way of the presses, since only its being there unplaced
            // matters.
            next = &draggable("Piece3", {6, 2, 0});
            next->add<FakeStageDrag>();
        }
        // Set by hand, as Piece3 is never picked up here; it also clears what the case before
        // left.
        engine.find("PieceShadow3").component<cc::SpriteRenderer>().setEnabled(c.next == OpenShown);
        const int tries = plays("TryAgain"), touches = plays("Upsound");
        press(c.start);
        moveTo(c.letGo);
        // Even the nearest of these points, about 0.52 from the shadow, is outside the snap while
        // carried, so a placement counted later comes from the release.
        EXPECT_EQ(FakeStage::PieceCount, 0) << "not while carried";
        release();
        EXPECT_EQ(FakeStage::PieceCount, c.taken ? 1 : 0);
        EXPECT_EQ(piece.get<FakeStageDrag>() == nullptr, c.taken);
        EXPECT_EQ(plays("TryAgain") - tries, std::string(c.heard) == "TryAgain" ? 1 : 0);
        EXPECT_EQ(plays("Upsound") - touches, std::string(c.heard) == "Upsound" ? 1 : 0);
        // Gives a taken piece time to glide from where it was let go to its place.
        frames(40);
        if (c.taken) expectNear(piece.position(), engine.find("PieceShadow2").position());
        piece.destroy();
        if (next) next->destroy();
        engine.step();
    }
}

// Carried away and brought back home, a piece was not only touched: the
// release is a miss, answered as one.
TEST_F(DragGesture, CarriedAwayAndBackHomeIsAMissNotATouch) {
    stageScene();
    cc::GameObject& piece = draggable("Piece2", {0, 2, 0});
    piece.add<FakeStageDrag>();
    press({0, 2, 0});
    // 2.5 units from home, then back to within 0.1. The end point alone would pass for a touch, so
    // how far the piece went in between has to count.
    moveTo({-1.5f, 0, 0});
    moveTo({0.1f, 2, 0});
    release();
    EXPECT_EQ(plays("TryAgain"), 1);
    EXPECT_EQ(plays("Upsound"), 0);
}

// A miss brings the hand back at once, when the piece is home: from it to its
// shadow, which shows; the next press takes them away.
TEST_F(DragGesture, AMissShowsTheHandFromThePieceToItsPlace) {
    stageScene();
    cc::GameObject& hand = engine.graph().create("Hand");
    hand.add<cc::SpriteRenderer>().sprite.name = "hand";
    auto& hint = hand.add<game::IdleHint>();
    // Ten minutes, so the hand cannot appear from idling during this test and any showing comes
    // from the miss.
    hint.firstDelay = hint.delay = 600;
    cc::GameObject& piece = draggable("Piece2", {0, 2, 0});
    piece.add<FakeStageDrag>();
    press({0, 2, 0});
    // The shadow is at (-4, -3), about 8.5 away, so this release cannot be taken.
    moveTo({4, 0, 0});
    release();
    EXPECT_EQ(hint.shownOn(), nullptr) << "not while it flies home";
    // Outlasts the time after a miss during which the hand holds back.
    seconds(0.7);
    EXPECT_EQ(hint.shownOn(), &piece);
    EXPECT_TRUE(hand.component<cc::SpriteRenderer>().enabled());
    EXPECT_TRUE(shadowShown(2)) << "its place shows with the hand";
    // This stage's release leaves the piece where it was let go.
    press(piece.position());
    // The hint needs a frame to notice the press and take the hand away.
    frames(1);
    EXPECT_EQ(hint.shownOn(), nullptr);
    EXPECT_TRUE(shadowShown(2)) << "carried, it shows its shadow itself";
    moveTo({5, 1, 0});
    release();
    seconds(0.7);
    EXPECT_EQ(hint.shownOn(), &piece);
    // Hits no piece, so nothing is carried that would show a shadow of its own. That is why shadow
    // 2 must vanish here, while it stayed when the piece itself was pressed.
    press({-6, 4, 0});  // elsewhere
    frames(1);
    EXPECT_EQ(hint.shownOn(), nullptr);
    EXPECT_FALSE(shadowShown(2)) << "the hand's shadow goes with the hand";
}

}  // namespace
