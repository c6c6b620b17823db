/*
 * Checks which object a press in the world lands on and which handlers hear the down, drag and up
 * that follow. The fixture turns world points into screen points through its camera, feeds them to
 * the input and steps the engine, while probes write what they receive into one shared journal.
 * Tables cover the choice of the topmost collider and handlers that leave during a drag; single
 * tests cover blocking, quick taps, lost objects and handlers that throw.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "platform/app/Input.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/platform/physics/PhysicsTestKit.hpp"

namespace cc {
namespace {

using test::Journal;
using test::PointerProbe;

// Marks an object without a sprite renderer. Zero and negative numbers are real sorting orders in
// the cases below, so the marker has to be a value that none of them uses.
constexpr int kNoRenderer = INT_MIN;

enum class Kind { Flat, Deep, Trigger, Disabled };

class PointerRouting : public ::testing::Test {
protected:
    // World presses need a camera to turn the screen position into a world point.
    PointerRouting() { engine.graph().create("Camera").add<Camera>(); }

    // A 2 x 2 collider centred on the object, a probe unless told otherwise.
    GameObject& make(const char* name, Vec3 at, int order = kNoRenderer, Kind kind = Kind::Flat,
                     GameObject* parent = nullptr, bool handler = true) {
        GameObject& o = engine.graph().create(name, parent);
        o.setPosition(at);
        if (order != kNoRenderer) o.add<SpriteRenderer>().sortingOrder = order;
        if (kind == Kind::Deep) {
            // With a depth of 4 the front face lies 2 in front of the centre. That is what lets
            // Deep at z = 0, with its face at -2, beat Flat at z = -1.
            o.add<BoxCollider>().size = {2, 2, 4};
        } else {
            auto& c = o.add<BoxCollider2D>();
            c.size = {2, 2};
            c.isTrigger = kind == Kind::Trigger;
            // The probe is added either way, so when a disabled collider gets no press the cause
            // is the collider and not a lack of handlers.
            c.setEnabled(kind != Kind::Disabled);
        }
        if (handler) probe(o);
        return o;
    }
    // Can be called more than once for an object; labels then tell the probes apart in the
    // journal, and an empty label falls back to the object's name.
    PointerProbe& probe(GameObject& o, std::string label = {}) {
        auto& p = o.add<PointerProbe>();
        p.journal = &journal;
        p.label = std::move(label);
        return p;
    }

    Vec2 screen(Vec3 world) { return engine.render().worldToScreen(world); }
    // The step is part of the press: input is just recorded until a frame runs, and the down event
    // goes out during that frame.
    void press(Vec3 world) {
        engine.input().pointerDown(screen(world));
        engine.step();
    }
    void hold(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step();
    }
    void release() {
        engine.input().pointerUp();
        engine.step();
    }
    // Picks the error lines out of the log, so ordinary messages do not upset the counts.
    [[nodiscard]] std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const auto& line : engine.log().lines())
            if (line.error) out.push_back(line.text);
        return out;
    }

    Engine engine{test::registerProbes};
    Journal journal;
};

// What make() needs for one object, with the parent given by name. The defaults describe a flat
// collider on a root without a renderer.
struct Candidate {
    const char* name;
    Vec3 position;
    int order = kNoRenderer;
    Kind kind = Kind::Flat;
    const char* parent = nullptr;
};

struct TopmostCase {
    const char* name;
    std::vector<Candidate> candidates;  // created in this order
    const char* expected;               // nullptr: nothing takes the press
};

void PrintTo(const TopmostCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the camera, journal and helpers from the fixture and its cases from the parameter
// interface, which a class already derived from a plain fixture needs.
class Topmost : public PointerRouting, public ::testing::WithParamInterface<TopmostCase> {};

TEST_P(Topmost, TakesThePress) {
    const TopmostCase& c = GetParam();
    std::map<std::string, GameObject*> made;
    // Creation order matters, because it sets the order in the hierarchy that decides ties. A
    // parent must be listed before its children, or made.at() throws.
    for (const Candidate& k : c.candidates)
        made[k.name] =
            &make(k.name, k.position, k.order, k.kind, k.parent ? made.at(k.parent) : nullptr);

    const Vec3 point{0.5f, 0.5f, 0};
    // The lookup is checked by itself first and then through a real press, so a failure shows
    // whether the choice or the delivery went wrong.
    GameObject* hit = engine.pointer().world().objectAt(point);
    EXPECT_EQ(hit ? hit->name() : "", c.expected ? c.expected : "");
    press(point);
    const Journal expected = c.expected ? Journal{std::string(c.expected) + ":down"} : Journal{};
    EXPECT_EQ(journal, expected);
}

// The rules apply in turn: a sprite renderer beats none, then the higher sorting order wins, then
// the nearer front face with smaller z, then the later place in the hierarchy. In
// laterRootAfterAnEarlierChild C is created last but hangs under P, so the walk goes P, C, Later
// and Later wins.
INSTANTIATE_TEST_SUITE_P(
    Physics, Topmost,
    ::testing::Values(
        TopmostCase{
            "sortingOrderBeatsZAndHierarchy", {{"A", {0, 0, 5}, 3}, {"B", {0, 0, -5}, 1}}, "A"},
        TopmostCase{"negativeOrdersToo", {{"A", {0, 0, 0}, -2}, {"B", {0, 0, 0}, -3}}, "A"},
        TopmostCase{"nearerZWithinAnOrder", {{"A", {0, 0, -1}, 0}, {"B", {0, 0, 2}, 0}}, "A"},
        TopmostCase{"lastInHierarchyOnATie", {{"A", {0, 0, 0}, 0}, {"B", {0, 0, 0}, 0}}, "B"},
        TopmostCase{"childDrawnAfterItsParent",
                    {{"Parent", {0, 0, 0}, 0}, {"Child", {0, 0, 0}, 0, Kind::Flat, "Parent"}},
                    "Child"},
        TopmostCase{
            "laterRootAfterAnEarlierChild",
            {{"P", {0, 0, 0}, 0}, {"Later", {0, 0, 0}, 0}, {"C", {0, 0, 0}, 0, Kind::Flat, "P"}},
            "Later"},
        TopmostCase{
            "anyRendererAboveNone", {{"Bare", {0, 0, -9}}, {"Drawn", {0, 0, 9}, -100}}, "Drawn"},
        TopmostCase{"nearerAmongBare", {{"Near", {0, 0, 1}}, {"Far", {0, 0, 3}}}, "Near"},
        TopmostCase{"deepBoxByItsFrontFace",
                    {{"Flat", {0, 0, -1}, 0}, {"Deep", {0, 0, 0}, 0, Kind::Deep}},
                    "Deep"},
        TopmostCase{"pointerIgnoresDepth", {{"Behind", {0, 0, 40}, 0}}, "Behind"},
        TopmostCase{
            "missedInXIsSkipped", {{"Beside", {3, 0, 0}, 9}, {"Under", {0, 0, 0}, 0}}, "Under"},
        TopmostCase{"triggerIgnored",
                    {{"Zone", {0, 0, 0}, 9, Kind::Trigger}, {"Item", {0, 0, 0}, 0}},
                    "Item"},
        TopmostCase{"disabledIgnored",
                    {{"Off", {0, 0, 0}, 9, Kind::Disabled}, {"Item", {0, 0, 0}, 0}},
                    "Item"},
        TopmostCase{"onlyATrigger", {{"Zone", {0, 0, 0}, 0, Kind::Trigger}}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A closed door in front of a shelf keeps the shelf's items.
TEST_F(PointerRouting, ColliderWithoutHandlerBlocksWhatIsBelow) {
    make("Item", {0, 0, 0}, 0);
    GameObject& door = make("Door", {0, 0, 0}, 5, Kind::Flat, nullptr, false);
    GameObject& shutDoor = make("ShutDoor", {0, 0, 0}, 6);
    // The colliders of both doors stay on, so the press still stops at ShutDoor and does not fall
    // through to Door or Item.
    shutDoor.component<PointerProbe>().setEnabled(false);  // a disabled handler takes nothing

    press({0, 0, 0});
    hold(2);
    release();
    // The message is built just when the check fails, so front() is not called on an empty
    // journal.
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_EQ(engine.pointer().world().pressedObject(), nullptr);

    // With both doors out of the way the item does get the press, so it was the doors that kept it
    // silent.
    shutDoor.setActive(false);
    door.setActive(false);
    press({0, 0, 0});
    EXPECT_EQ(journal, Journal{"Item:down"});
}

TEST_F(PointerRouting, PressTakenByTheUiNeverReachesTheWorld) {
    make("Item", {0, 0, 0}, 0);
    engine.input().pointerDown(screen({0, 0, 0}));
    // Builds the event by hand and calls route() directly, standing in for a UI that took the
    // press. No step runs for this frame.
    PointerEvent takenByTheUi(engine.input());
    takenByTheUi.world = Vec3{0, 0, 0};
    takenByTheUi.taken = true;
    engine.pointer().world().route(takenByTheUi);
    // Clears the down edge in place of the step that did not run. Otherwise the next frame would
    // see a new press and offer it to the world.
    engine.input().endFrame();
    hold(2);
    release();
    EXPECT_TRUE(journal.empty());
}

// Uses its own engine, because the fixture always creates a camera.
TEST(PointerWithoutCamera, PressesNothingAndLogsNothing) {
    Engine engine{test::registerProbes};
    Journal journal;
    GameObject& o = engine.graph().create("Item");
    // Large enough to lie under almost any press, so the missing camera is what explains the
    // silence.
    o.add<BoxCollider2D>().size = {10000, 10000};
    o.add<PointerProbe>().journal = &journal;
    engine.input().pointerDown({750, 500});
    engine.step();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(PointerRouting, DragsEveryHeldFrameAndUpOnce) {
    make("Rolling", {0, 0, 0}, 0);
    press({0, 0, 0});
    hold(3);                                        // not moved at all
    engine.input().pointerMove(screen({6, 4, 0}));  // far off the collider: the press stays
    hold();
    release();
    hold(2);
    // The press frame gives a down and no drag. Three still frames and the one with the move give
    // four drags, the release frame gives just the up, and the two idle frames add nothing.
    EXPECT_EQ(journal, (Journal{"Rolling:down", "Rolling:drag", "Rolling:drag", "Rolling:drag",
                                "Rolling:drag", "Rolling:up"}));
    EXPECT_EQ(engine.pointer().world().pressedObject(), nullptr);
}

TEST_F(PointerRouting, DownAndUpBetweenTwoFramesIsAWholeTap) {
    make("Cookie", {0, 0, 0}, 0);
    engine.input().pointerDown(screen({0, 0, 0}));
    engine.input().pointerUp();
    hold(2);
    // Both events go out in the first frame, without a drag between them, and the second frame
    // adds nothing.
    EXPECT_EQ(journal, (Journal{"Cookie:down", "Cookie:up"}));
}

TEST_F(PointerRouting, ReleaseAndNewPressBetweenFramesEndsTheOldPressFirst) {
    make("A", {-3, 0, 0}, 0);
    make("B", {3, 0, 0}, 0);
    press({-3, 0, 0});
    // The up and the new down reach the same frame. A has to hear its up before B hears its down,
    // or A would be left pressed; B's drag comes one frame later.
    engine.input().pointerUp();
    engine.input().pointerDown(screen({3, 0, 0}));
    hold();
    hold();
    EXPECT_EQ(journal, (Journal{"A:down", "A:up", "B:down", "B:drag"}));
}

// How the first handler drops out and, if comeBack is set, how it returns one frame later while
// the pointer is still down.
struct LeaveCase {
    const char* name;
    void (*leave)(PointerProbe& first);
    void (*comeBack)(PointerProbe& first) = nullptr;  // a frame later
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class HandlerLeaves : public PointerRouting, public ::testing::WithParamInterface<LeaveCase> {};

// The first handler goes away mid-drag; it hears nothing more, even when it
// comes back, while the object's other handler carries on.
TEST_P(HandlerLeaves, ReceivesNothingMore) {
    // Made without a probe, so the two labelled ones below are its sole handlers and are called in
    // the order they were added.
    GameObject& o = make("Dough", {0, 0, 0}, 0, Kind::Flat, nullptr, false);
    PointerProbe& first = probe(o, "first");
    probe(o, "second");
    press({0, 0, 0});
    hold();
    GetParam().leave(first);
    hold();
    if (GetParam().comeBack) GetParam().comeBack(first);
    hold();
    release();
    // After two entries each for the down and the first drag, just the second handler goes on: two
    // more drags and the up. Being enabled again does not put the first one back into a press that
    // it left.
    EXPECT_EQ(journal, (Journal{"first:down", "second:down", "first:drag", "second:drag",
                                "second:drag", "second:drag", "second:up"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, HandlerLeaves,
    ::testing::Values(LeaveCase{"removed", [](PointerProbe& p) { p.destroy(); }},
                      LeaveCase{"disabled", [](PointerProbe& p) { p.setEnabled(false); }},
                      LeaveCase{"disabledAndBack", [](PointerProbe& p) { p.setEnabled(false); },
                                [](PointerProbe& p) { p.setEnabled(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerRouting, DestroyedObjectEndsTheDrag) {
    GameObject& cup = make("Cup", {-3, 0, 0}, 0);
    make("Bowl", {3, 0, 0}, 0);
    press({-3, 0, 0});
    // Destroyed while pressed, so the router has to let go of the object by itself; no up is sent
    // to it.
    cup.destroy();
    hold(2);
    release();
    EXPECT_EQ(journal, Journal{"Cup:down"});
    EXPECT_EQ(engine.pointer().world().pressedObject(), nullptr);

    // A lost press must not block the next one, which runs its full course on another object.
    press({3, 0, 0});
    release();
    EXPECT_EQ(journal, (Journal{"Cup:down", "Bowl:down", "Bowl:up"}));
}

TEST_F(PointerRouting, DeactivatedObjectEndsTheDrag) {
    GameObject& cup = make("Cup", {0, 0, 0}, 0);
    press({0, 0, 0});
    cup.setActive(false);
    hold();
    // The frame before this one saw the object inactive and ended the press for good. Coming back
    // while the pointer is still down neither resumes the drag nor counts as a new press.
    cup.setActive(true);
    hold();
    release();
    EXPECT_EQ(journal, Journal{"Cup:down"});
}

TEST_F(PointerRouting, ThrowingHandlerLogsOneErrorAndTheGameGoesOn) {
    GameObject& oven = make("Oven", {0, 0, 0}, 0, Kind::Flat, nullptr, false);
    // Added before the probe, so it throws first; the probe's down must still arrive afterwards.
    oven.add<test::BrokenPress>();
    probe(oven);
    press({0, 0, 0});
    hold();
    release();

    const std::vector<std::string> lines = errors();
    // The held frame and the release add no errors, since the failing handler does its lookup on
    // the press alone.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("BrokenPress.pointerDown on \"Oven\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Nowhere"), std::string::npos) << lines[0];
    EXPECT_EQ(journal, (Journal{"Oven:down", "Oven:drag", "Oven:up"}));

    // A failure does not switch the handler off, so a second press adds a second error.
    press({0, 0, 0});
    EXPECT_EQ(errors().size(), 2u) << "every press runs the handler again";
}

}  // namespace
}  // namespace cc
