/*
 * Tests work that runs later: operations invoked by name after a delay, and coroutine routines
 * that pause between steps. Stage records what ran and in which frame, and the tests compare this
 * after running the engine for some seconds of its own time. The expected numbers rest on 60
 * frames a second, so 0.5 s is 30 frames. Other tests check that such work ends with its component
 * or object, and that an exception stops only the operation that threw it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"

namespace {

// What every Stage did, kept outside the components: a destroyed one is freed.
std::vector<std::string> g_trace;

// A component with operations reachable by name and routines with waits.
class Stage : public cc::Component {
public:
    static constexpr std::string_view typeName = "Stage";

    // Filled in step with frames: entry i of one belongs to entry i of the other. Both go away
    // with the component, so tests that destroy it read g_trace instead.
    std::vector<std::string> calls;
    std::vector<std::uint64_t> frames;

    void Ping() { record("Ping"); }
    void Count(int n) { record("Count" + std::to_string(n)); }
    void Say(const std::string& s) { record("Say " + s); }
    // The lookup throws, so "after" must never show up in a record.
    void UseMissing() {
        record("before");
        (void)find("Nowhere");
        record("after");
    }

    cc::Routine Steps() {
        record("step0");
        co_await cc::seconds(1.2);
        record("step1");
        co_await cc::seconds(0.9);
        record("step2");
    }
    // Each wait of 0.1 s is 6 frames, so twenty of them must end at frame 120. Rounding that built
    // up from wait to wait would shift it.
    cc::Routine TenthsAddUp() {
        for (int i = 0; i < 20; ++i) co_await cc::seconds(0.1);
        record("two seconds");
    }
    cc::Routine Fails() {
        co_await cc::seconds(0.5);
        (void)find("Knife");
        record("unreachable");
    }
    // Switching the object off does not cut the running step short; the routine is dropped at the
    // co_await, so the last record is never reached.
    cc::Routine SwitchesItselfOff() {
        record("off");
        object().setActive(false);
        record("still in this step");
        co_await cc::seconds(0.1);
        record("unreachable");
    }
    cc::Routine Throws() {
        co_await cc::seconds(0.1);
        throw std::runtime_error("the oven broke");
    }

    // Only what is listed here can be reached by name. The other routines are started by passing
    // the coroutine itself, with a name for the log where a test checks it.
    static void reflect(cc::Reflect<Stage>& r) {
        r.operation("Ping", &Stage::Ping)
            .operation("Count", &Stage::Count)
            .operation("Say", &Stage::Say)
            .operation("UseMissing", &Stage::UseMissing)
            .operation("Steps", &Stage::Steps);
    }

private:
    void record(std::string what) {
        g_trace.push_back(what);
        calls.push_back(std::move(what));
        frames.push_back(engine().frameCount());
    }
};

class TimelineTest : public ::testing::Test {
protected:
    cc::Engine engine{[](cc::TypeRegistry& r) { r.add<Stage>(); }};
    cc::GameObject& object = engine.graph().create("Cutting Sceen");
    // Depends on the engine and object above it, so the order of these members matters.
    Stage& stage = object.add<Stage>();

    void SetUp() override {
        engine.log().setEcho(false);
        g_trace.clear();
    }
};

// From frame 0, a delay of 0.25 s falls due in frame 15 and 0.5 s in frame 30. Ping therefore runs
// first although it was queued second, and the two calls due together keep the order they were
// queued in.
TEST_F(TimelineTest, DelayedCallsRunOnceWhenDueInOrderOfDueTime) {
    stage.invoke("Count", 0.5, 2);
    stage.invoke("Ping", 0.25);
    stage.invoke("Say", 0.5, std::string("hi"));
    engine.run(1.0);
    EXPECT_EQ(stage.calls, (std::vector<std::string>{"Ping", "Count2", "Say hi"}));
    EXPECT_EQ(stage.frames, (std::vector<std::uint64_t>{15, 30, 30}));
}

// Queued between frames 1 and 2, the call waits for the next step rather than running inside
// invoke.
TEST_F(TimelineTest, ZeroDelayRunsNextFrameNotThisOne) {
    engine.step();
    stage.invoke("Ping", 0);
    EXPECT_TRUE(stage.calls.empty());
    engine.step();
    EXPECT_EQ(stage.frames, (std::vector<std::uint64_t>{2}));
}

TEST_F(TimelineTest, DelayedCallIsSkippedWhenItsComponentIsGone) {
    stage.invoke("Ping", 1.0);
    engine.run(0.5);
    stage.destroy();
    engine.run(1.0);
    EXPECT_TRUE(g_trace.empty());
    EXPECT_EQ(engine.timeline().pendingDelayedCalls(), 0u);
}

// The name is checked when the call is queued, so the error is there without any frame being run.
TEST_F(TimelineTest, DelayedCallOfUnknownOperationLogsOneError) {
    stage.invoke("Pong", 1.0);
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_EQ(engine.timeline().pendingDelayedCalls(), 0u);
}

TEST_F(TimelineTest, RoutineWaitsAreExactFrames) {
    stage.startRoutine("Steps");
    // The part before the first wait runs inside startRoutine, before any frame.
    EXPECT_EQ(stage.calls, (std::vector<std::string>{"step0"}));
    engine.run(3.0);
    EXPECT_EQ(stage.calls, (std::vector<std::string>{"step0", "step1", "step2"}));
    // Started before frame 1; 1.2 s is 72 frames, then 0.9 s is 54 more.
    EXPECT_EQ(stage.frames, (std::vector<std::uint64_t>{0, 72, 126}));
    EXPECT_EQ(engine.timeline().runningRoutines(), 0u);
}

TEST_F(TimelineTest, TwentyTenthsAreExactlyTwoSeconds) {
    stage.startRoutine(stage.TenthsAddUp(), "TenthsAddUp");
    engine.run(2.0);
    EXPECT_EQ(stage.calls, (std::vector<std::string>{"two seconds"}));
    EXPECT_EQ(stage.frames.back(), 120u);
}

TEST_F(TimelineTest, RoutineEndsWithItsComponent) {
    stage.startRoutine("Steps");
    // One second is 60 frames, short of the 72 at which step1 would run.
    engine.run(1.0);
    stage.destroy();
    engine.run(3.0);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"step0"}));
    EXPECT_EQ(engine.timeline().runningRoutines(), 0u);
}

TEST_F(TimelineTest, RoutineEndsWithItsObject) {
    stage.startRoutine("Steps");
    object.destroy();
    engine.run(3.0);
    EXPECT_EQ(engine.timeline().runningRoutines(), 0u);
}

// Switching an object (or a parent) off ends its components' routines; a
// disabled component keeps them, and a routine that switches its own object
// off finishes that step and ends at its next wait.
TEST_F(TimelineTest, RoutinesEndWhenTheirObjectIsSwitchedOff) {
    struct Case {
        const char* name;
        void (*interrupt)(cc::GameObject& object, Stage& stage);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"object off", [](cc::GameObject& o, Stage&) { o.setActive(false); }, {"step0"}},
        {"parent off", [](cc::GameObject& o, Stage&) { o.parent()->setActive(false); }, {"step0"}},
        {"component disabled",
         [](cc::GameObject&, Stage& s) { s.setEnabled(false); },
         {"step0", "step1", "step2"}},
    };
    for (const Case& c : cases) {
        cc::GameObject& parent = engine.graph().create("Board");
        cc::GameObject& child = engine.graph().create("Dough", &parent);
        Stage& s = child.add<Stage>();
        // The list is shared by all cases and still holds the previous one's steps.
        g_trace.clear();
        s.startRoutine("Steps");
        // Stops at frame 60 of the routine, in the middle of its first wait, so the interruption
        // always finds it suspended.
        engine.run(1.0);
        c.interrupt(child, s);
        engine.run(0.5);
        // Switching back on must not revive an ended routine. The 3 s that follow would be long
        // enough for both remaining steps to show if it did.
        parent.setActive(true);
        child.setActive(true);
        engine.run(3.0);
        EXPECT_EQ(g_trace, c.expected) << c.name;
        EXPECT_EQ(engine.timeline().runningRoutines(), 0u) << c.name;
        // Clears this case's objects away before the next one creates its own Board and Dough.
        parent.destroy();
        engine.step();
    }
    g_trace.clear();
    stage.startRoutine(stage.SwitchesItselfOff());
    engine.run(1.0);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"off", "still in this step"}));
    EXPECT_EQ(engine.timeline().runningRoutines(), 0u);
}

TEST_F(TimelineTest, MissingObjectStopsOnlyThatOperation) {
    struct Other : cc::Component {
        int updates = 0;
        void update() override { ++updates; }
    };
    auto& other = engine.graph().create("Other").add<Other>();
    stage.invoke("UseMissing", 0.1);
    // Due in the same frame as the failing call and queued behind it, so it shows that the failure
    // does not hold up the rest.
    stage.invoke("Ping", 0.1);
    stage.startRoutine(stage.Fails(), "Fails");
    engine.run(1.0);
    EXPECT_EQ(stage.calls, (std::vector<std::string>{"before", "Ping"}));
    // One second is 60 frames, and neither error cost the other component an update.
    EXPECT_EQ(other.updates, 60);
    const auto lines = engine.log().lines();
    std::vector<std::string> errors;
    for (const auto& l : lines)
        if (l.error) errors.push_back(l.text);
    // Each error names the type, the operation and the object. UseMissing fails at 0.1 s and Fails
    // at 0.5 s, which fixes their order.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "Stage.UseMissing on \"Cutting Sceen\": no active object named \"Nowhere\"",
                  "Stage.Fails on \"Cutting Sceen\": no active object named \"Knife\"",
              }));
    EXPECT_EQ(engine.timeline().runningRoutines(), 0u);
}

TEST_F(TimelineTest, ExceptionInsideRoutineIsLoggedNotSwallowed) {
    stage.startRoutine(stage.Throws(), "Throws");
    engine.run(0.5);
    EXPECT_TRUE(engine.log().contains("Stage.Throws on \"Cutting Sceen\": the oven broke"));
    EXPECT_EQ(engine.timeline().runningRoutines(), 0u);
}

TEST_F(TimelineTest, FailingUpdateIsLoggedEveryFrameAndTheGameGoesOn) {
    struct Broken : cc::Component {
        void update() override { (void)find("Ghost"); }
    };
    engine.graph().create("B").add<Broken>();
    // 0.05 s is 3 frames, hence three errors: a component whose update throws is still called in
    // the next frame. Broken declares no typeName, and the message says Component.
    engine.run(0.05);
    EXPECT_EQ(engine.log().count("Component.update on \"B\": no active object named \"Ghost\""),
              3u);
}

}  // namespace
