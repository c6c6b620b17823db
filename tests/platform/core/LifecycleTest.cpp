/*
 * Pins down the order in which the engine calls component handlers and the moment at which objects
 * stop being found. Probe writes each call into the vector behind g_events, which the fixture
 * points at its own list for the length of one test. A test acts on the graph, steps the engine
 * where needed and compares that list with the expected calls. The Find tests need no record and
 * make their own engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"

namespace {

// Probes are created by add without arguments, so they reach the running test's list through this
// pointer. While it is null, nothing is recorded.
std::vector<std::string>* g_events = nullptr;

// Records every lifecycle call as "Object.call".
class Probe : public cc::Component {
public:
    static constexpr std::string_view typeName = "Probe";
    static void reflect(cc::Reflect<Probe>&) {}

    // Has to be set before the object becomes active, since awake reads it only then.
    bool destroyOwnerOnAwake = false;

protected:
    void awake() override {
        note("awake");
        if (destroyOwnerOnAwake) object().destroy();
    }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) {
        if (g_events) g_events->push_back(object().name() + "." + what);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is destroyed after it and outlives the probes that write
    // to it.
    std::vector<std::string> events;
    cc::Engine engine{[](cc::TypeRegistry& r) { r.add<Probe>(); }};

    void SetUp() override {
        g_events = &events;
        engine.log().setEcho(false);
    }
    // Runs while the engine member still exists, so probes torn down with it afterwards record
    // nothing.
    void TearDown() override { g_events = nullptr; }
};

TEST_F(LifecycleTest, AttachToActiveObjectRunsAwakeEnableStartAtOnce) {
    auto& o = engine.graph().create("A");
    o.add<Probe>();
    EXPECT_EQ(events, (std::vector<std::string>{"A.awake", "A.enable", "A.start"}));
}

TEST_F(LifecycleTest, AttachToInactiveObjectWaitsForActivation) {
    auto& parent = engine.graph().create("P");
    auto& o = engine.graph().create("A", &parent);
    parent.setActive(false);
    o.add<Probe>();
    EXPECT_TRUE(events.empty());
    parent.setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"A.awake", "A.enable", "A.start"}));
}

TEST_F(LifecycleTest, EnablingAndDisablingCallsEnableAndDisable) {
    auto& parent = engine.graph().create("P");
    auto& o = engine.graph().create("A", &parent);
    auto& probe = o.add<Probe>();
    // Attaching to an active object has already recorded awake, enable and start; only the
    // switching below is of interest.
    events.clear();
    probe.setEnabled(false);
    probe.setEnabled(true);
    parent.setActive(false);
    o.setActive(false);      // already inactive in the hierarchy: nothing
    parent.setActive(true);  // o itself is still off
    o.setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"A.disable", "A.enable", "A.disable", "A.enable"}));
}

TEST_F(LifecycleTest, AttachedDuringUpdateStartsAtOnceAndUpdatesNextFrame) {
    struct Spawner : cc::Component {
        void update() override {
            if (!done) object().core().graph().create("B").add<Probe>();
            done = true;
        }
        // Keeps the second step from creating another B, whose calls would end up in the same
        // list.
        bool done = false;
    };
    engine.graph().create("S").add<Spawner>();
    engine.step();
    EXPECT_EQ(events, (std::vector<std::string>{"B.awake", "B.enable", "B.start"}));
    // B was created in the middle of the first frame's updates and missed them, so its first
    // update comes here.
    engine.step();
    EXPECT_EQ(events.back(), "B.update");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
    struct Destroyer : cc::Component {
        void update() override {
            GameObject& victim = find("Victim");
            victim.destroy();
            // The rest of this handler still sees the object.
            sawAfterDestroy =
                engine().graph().find("Victim") == &victim && victim.name() == "Victim";
        }
        // Read after the step, which is possible because D itself is not destroyed.
        bool sawAfterDestroy = false;
        using GameObject = cc::GameObject;
    };
    auto& victim = engine.graph().create("Victim");
    victim.add<Probe>();
    engine.graph().create("Child", &victim).add<Probe>();
    auto& d = engine.graph().create("D").add<Destroyer>();
    events.clear();
    engine.step();
    EXPECT_TRUE(d.sawAfterDestroy);
    EXPECT_EQ(engine.graph().find("Victim"), nullptr);
    EXPECT_EQ(engine.graph().find("Child"), nullptr);
    // Marked objects get no further callbacks; the walk's order put Victim first.
    EXPECT_EQ(events,
              (std::vector<std::string>{"Victim.update", "Child.update", "Victim.disable",
                                        "Victim.destroy", "Child.disable", "Child.destroy"}));
}

TEST_F(LifecycleTest, DuplicateDestroyingItselfInAwakeNeverStarts) {
    auto& o = engine.graph().create("Music");
    // Switched off while the probes are attached, so neither wakes before both are in place and
    // the flag is set.
    o.setActive(false);
    auto& p = o.add<Probe>();
    p.destroyOwnerOnAwake = true;
    o.add<Probe>();  // a sibling that must never start
    o.setActive(true);
    // Never having been enabled, the first probe gets its destroy here without a disable before
    // it.
    engine.step();
    // The sibling never wakes: only the one that found the duplicate ran.
    EXPECT_EQ(events, (std::vector<std::string>{"Music.awake", "Music.destroy"}));
}

TEST_F(LifecycleTest, RemovedComponentIsHiddenAtOnceAndGoneAtEndOfFrame) {
    auto& o = engine.graph().create("A");
    auto& p = o.add<Probe>();
    p.destroy();
    EXPECT_EQ(o.get<Probe>(), nullptr);
    // The lookup by type already skips the marked component, while the list keeps it until the
    // frame ends.
    EXPECT_EQ(o.components().size(), 1u);
    engine.step();
    EXPECT_TRUE(o.components().empty());
    EXPECT_EQ(events.back(), "A.destroy");
}

TEST(Find, ExactWholeNameAmongActiveObjectsOnly) {
    cc::Engine engine;
    auto& parent = engine.graph().create("Shelf");
    auto& jar = engine.graph().create("Jar", &parent);
    engine.graph().create("Jar1");
    EXPECT_EQ(engine.graph().find("Jar"), &jar);
    EXPECT_EQ(engine.graph().find("Ja"), nullptr);
    EXPECT_EQ(engine.graph().find("jar"), nullptr);
    parent.setActive(false);
    // The jar itself is still switched on; its inactive parent is enough to hide it.
    EXPECT_EQ(engine.graph().find("Jar"), nullptr);
    // A miss in the graph's find gives null, while the engine's own find throws.
    EXPECT_THROW((void)engine.find("Jar"), cc::MissingObject);
    parent.setActive(true);
    jar.setName("Pot");
    EXPECT_EQ(engine.graph().find("Jar"), nullptr);
    EXPECT_EQ(engine.graph().find("Pot"), &jar);
}

TEST(Find, FirstCreatedWinsAmongSameNamedAndPersistentObjectsAreFound) {
    cc::Engine engine;
    auto& first = engine.graph().create("Twin");
    engine.graph().create("Twin");
    auto& keeper = engine.graph().create("Keeper");
    keeper.markPersistent();
    EXPECT_EQ(engine.graph().find("Twin"), &first);
    // The load removes both Twins but spares Keeper, which stays at the same address.
    engine.scenes().loadEmpty("Next");
    EXPECT_EQ(engine.graph().find("Twin"), nullptr);
    EXPECT_EQ(engine.graph().find("Keeper"), &keeper);
}

}  // namespace
