/*
 * Animators are run frame by frame on a small door hierarchy, and the tests read back transforms,
 * renderers and the operations called on a Receiver. A controller holds states, bool parameters
 * and transitions; the current state's clip writes curve values to objects found by path and fires
 * its events as time passes them. The first fixture registers a controller built in code, the
 * second writes JSON files and loads them by name. Expected values assume 60 steps a second, so 15
 * frames are 0.25 s. Name and file errors are checked through the engine's log.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/anim/Animator.hpp"
#include "tests/platform/render/UiTestSupport.hpp"

namespace {

using cc::AnimationCurve;
using cc::CurveProperty;

// The path is relative to the animator's object, and an empty one means that object itself. With
// dims 2 only the first two numbers of a position or scale key are applied, so z keeps its value.
AnimationCurve curve(std::string path, CurveProperty p, std::vector<cc::CurveKey> keys,
                     int dims = 3) {
    AnimationCurve c;
    c.path = std::move(path);
    c.property = p;
    c.keys = std::move(keys);
    c.dimensions = dims;
    return c;
}

cc::CurveKey number(float t, float a, float b = 0, float c = 0, float d = 0) {
    cc::CurveKey k;
    k.time = t;
    // Numbers a curve does not need stay 0: a rotation uses the first, a colour all four as red,
    // green, blue and alpha.
    k.values[0] = a, k.values[1] = b, k.values[2] = c, k.values[3] = d;
    return k;
}

cc::CurveKey flag(float t, bool on) {
    cc::CurveKey k;
    k.time = t;
    k.flag = on;
    return k;
}

cc::CurveKey sprite(float t, std::string name) {
    cc::CurveKey k;
    k.time = t;
    k.sprite = std::move(name);
    return k;
}

// A door with a lid and a knob; "Open" swings the lid, moves the door, tints
// and switches the knob, and calls the door's Receiver halfway and at the end.
std::shared_ptr<cc::AnimatorController> doorController() {
    auto open = std::make_shared<cc::AnimationClip>();
    open->length = 1;
    // 90 degrees in one second, so the lid should stand at 45 after 30 frames.
    open->curves.push_back(curve("Lid", CurveProperty::Rotation, {number(0, 0), number(1, 90)}));
    open->curves.push_back(
        curve("", CurveProperty::Position, {number(0, 0, 0), number(1, 2, 4)}, 2));
    open->curves.push_back(
        curve("Lid/Knob", CurveProperty::Color, {number(0, 1, 1, 1, 1), number(1, 0, 0.5f, 1, 0)}));
    open->curves.push_back(
        curve("", CurveProperty::Sprite, {sprite(0, "door_closed"), sprite(0.5f, "door_open")}));
    auto knobOff = curve("Lid/Knob", CurveProperty::Enabled, {flag(0, true), flag(0.75f, false)});
    // An Enabled curve must also name the component it switches, since an object can have several.
    knobOff.component = "SpriteRenderer";
    open->curves.push_back(knobOff);
    open->curves.push_back(curve("Lid", CurveProperty::Active, {flag(0, true), flag(0.9f, false)}));
    // The later event is pushed first, yet the tests expect "count 5" before "ping".
    open->events.push_back({1.0f, "ping", {}});
    open->events.push_back({0.5f, "count", 5});
    open->finish();

    auto idle = std::make_shared<cc::AnimationClip>();
    idle->length = 1;
    // Grows from 1 to 2 and back within a second, so 0.25 s gives 1.5.
    idle->curves.push_back(
        curve("", CurveProperty::Scale, {number(0, 1, 1), number(0.5f, 2, 2), number(1, 1, 1)}, 2));
    idle->events.push_back({0.0f, "named", std::string("tick")});

    auto c = std::make_shared<cc::AnimatorController>();
    // Idle loops and Open plays once. Closed has no clip, so it writes nothing and leaves the door
    // as Open left it.
    c->states = {{"Idle", "idle", idle, 1, true},
                 {"Open", "open", open, 1, false},
                 {"Closed", "", nullptr, 1, false}};
    c->defaultState = "Idle";
    c->parameters = {{"open", false}, {"reset", false}};
    // Open goes on to Closed only when "open" is false and its exit time is reached. The empty
    // source name in the last entry stands for any state.
    c->transitions = {{"Idle", "Open", {{"open", true}}, {}},
                      {"Open", "Closed", {{"open", false}}, 1.0f},
                      {"", "Idle", {{"reset", true}}, {}}};
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest()
        : door(engine.graph().create("Door")),
          lid(engine.graph().create("Lid", &door)),
          knob(engine.graph().create("Knob", &lid)),
          receiver(door.add<cc::test::Receiver>()),
          doorRenderer(door.add<cc::SpriteRenderer>()),
          knobRenderer(knob.add<cc::SpriteRenderer>()) {
        // The position curve has two numbers, so this z of 3 must survive playback.
        door.setLocalPosition({0, 0, 3});
        // Registered under a name, so setControllerName("door") needs no file.
        engine.render().animations().addController("door", doorController());
    }

    cc::Animator& addAnimator(bool enabled = true) {
        auto& a = door.add<cc::Animator>();
        // Set before the controller is named, so an animator that is to be disabled is already off
        // when it gets its controller.
        a.setEnabled(enabled);
        a.setControllerName("door");
        return a;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }

    // Members are initialised in the order they are declared. The engine must come first because
    // the references below are made from its graph, each object before its children and
    // components.
    cc::Engine engine{cc::test::registerTestTypes};
    cc::GameObject& door;
    cc::GameObject& lid;
    cc::GameObject& knob;
    cc::test::Receiver& receiver;
    cc::SpriteRenderer& doorRenderer;
    cc::SpriteRenderer& knobRenderer;
};

TEST_F(AnimatorTest, EnablingStartsTheDefaultStateFromItsBeginning) {
    auto& a = addAnimator();
    EXPECT_EQ(a.currentState(), "Idle");
    frames(15);
    EXPECT_NEAR(door.localScale().x, 1.5f, 1e-3);
    EXPECT_NEAR(door.localScale().z, 1.0f, 1e-6) << "two-number keys keep z";
    // A state played while enabled starts at once and is not remembered, so switching off and on
    // goes back to the default state at time 0.
    a.play("Open");
    a.setEnabled(false);
    a.setEnabled(true);
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_FLOAT_EQ(a.stateTime(), 0);
}

TEST_F(AnimatorTest, PlayWhileDisabledStartsAtTheNextEnableInsteadOfTheDefault) {
    struct Case {
        const char* name;
        std::function<void(cc::Animator&)> disable, enable;
    };
    const Case cases[] = {
        {"componentDisabled", [](cc::Animator& a) { a.setEnabled(false); },
         [](cc::Animator& a) { a.setEnabled(true); }},
        {"objectInactive", [](cc::Animator& a) { a.object().setActive(false); },
         [](cc::Animator& a) { a.object().setActive(true); }},
    };
    // Both ways of being off must behave alike: the component's own flag and an inactive object.
    for (const Case& c : cases) {
        auto& a = addAnimator();
        c.disable(a);
        // While off, play() only stores the name as pending; the current state stays what it was.
        a.play("Open");
        EXPECT_EQ(a.currentState(), "Idle") << c.name;
        EXPECT_EQ(a.pendingState(), "Open") << c.name;
        frames(3);
        EXPECT_FLOAT_EQ(door.localPosition().x, 0) << c.name << ": nothing plays while disabled";
        c.enable(a);
        EXPECT_EQ(a.currentState(), "Open") << c.name;
        EXPECT_EQ(a.pendingState(), "") << c.name;
        // The pending name was used up by the enable above, so this one falls back to Idle.
        a.setEnabled(false);
        a.setEnabled(true);
        EXPECT_EQ(a.currentState(), "Idle") << c.name << ": the remembered state is used once";
        a.destroy();
        // The destroyed animator is gone after this frame, so the next case starts with only its
        // own on the door.
        engine.step();
    }
}

TEST_F(AnimatorTest, AddedDisabledWithAPlayedStateStartsThatState) {
    auto& a = door.add<cc::Animator>();
    a.setEnabled(false);
    // The name goes straight into the field while the animator is off, so the state is asked for
    // before any controller has run.
    a.controller = "door";
    a.play("Open");
    a.setEnabled(true);
    EXPECT_EQ(a.currentState(), "Open");
}

TEST_F(AnimatorTest, DisablingStopsItWhereItIs) {
    auto& a = addAnimator();
    a.play("Open");
    // 33 frames are 0.55 s, and 0.55 times 90 is 49.5 degrees.
    frames(33);
    const float rotation = lid.localRotation();
    const float time = a.stateTime();
    EXPECT_NEAR(rotation, 49.5f, 0.1f);
    a.setEnabled(false);
    // Had it kept running, it would have passed 1 s and called "ping".
    frames(30);
    EXPECT_FLOAT_EQ(lid.localRotation(), rotation);
    EXPECT_FLOAT_EQ(a.stateTime(), time);
    EXPECT_EQ(a.currentState(), "Open");
    // Idle's event at time 0 is missing because Open replaced Idle before a frame had run.
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"count 5"});
}

TEST_F(AnimatorTest, CurvesReachChildrenByPathWithLinearNumbersAndSteppedFlags) {
    struct Sample {
        int frames;  // since play
        float rotation, x, y, knobGreen, knobAlpha;
        const char* sprite;
        bool knobDrawn, lidActive;
    };
    // Frame 46 is 0.7667 s: rotation 69, x 2 * 0.7667 = 1.5333, green 1 - 0.5 * 0.7667 = 0.6167.
    // Stepped values hold until the next key and take it at its exact time, so frame 30 already
    // shows "door_open". The knob goes off after 0.75 s and the lid after 0.9 s. The knob's colour
    // keeps changing at frame 55 although its renderer is disabled and its parent inactive.
    const Sample samples[] = {
        {15, 22.5f, 0.5f, 1.0f, 0.875f, 0.75f, "door_closed", true, true},
        {30, 45, 1, 2, 0.75f, 0.5f, "door_open", true, true},
        {46, 69, 1.5333f, 3.0667f, 0.6167f, 0.2333f, "door_open", false, true},
        {55, 82.5f, 1.8333f, 3.6667f, 0.5417f, 0.0833f, "door_open", false, false},
        {90, 90, 2, 4, 0.5f, 0, "door_open", false, false},  // held at the end
    };
    auto& a = addAnimator();
    a.play("Open");
    int done = 0;
    for (const Sample& s : samples) {
        // Samples count from play(), so only the difference is run: 46 - 30 = 16 frames for the
        // third.
        frames(s.frames - done);
        done = s.frames;
        EXPECT_NEAR(lid.localRotation(), s.rotation, 0.05f) << s.frames;
        EXPECT_NEAR(door.localPosition().x, s.x, 1e-3) << s.frames;
        EXPECT_NEAR(door.localPosition().y, s.y, 1e-3) << s.frames;
        EXPECT_FLOAT_EQ(door.localPosition().z, 3) << s.frames;
        EXPECT_NEAR(knobRenderer.color.g, s.knobGreen, 1e-3) << s.frames;
        EXPECT_NEAR(knobRenderer.color.a, s.knobAlpha, 1e-3) << s.frames;
        EXPECT_EQ(doorRenderer.sprite.name, s.sprite) << s.frames;
        EXPECT_EQ(knobRenderer.enabled(), s.knobDrawn) << s.frames;
        EXPECT_EQ(lid.activeSelf(), s.lidActive) << s.frames;
    }
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(AnimatorTest, HeldEndIsNotWrittenAgain) {
    auto& a = addAnimator();
    a.play("Open");
    // The clip ends after 60 frames. As "open" is false from the start, the animator then moves on
    // to Closed, which has no clip to write with.
    frames(70);
    lid.setLocalRotation(10);  // game code may move it once the clip is done
    frames(5);
    EXPECT_FLOAT_EQ(lid.localRotation(), 10);
}

TEST_F(AnimatorTest, EventsCallOperationsOncePerPassIncludingTimeZero) {
    auto& a = addAnimator();
    engine.run(2.5);  // Idle loops: its event at 0 fires at 0, 1 and 2 s
    EXPECT_EQ(receiver.calls, std::vector<std::string>(3, "named tick"));
    // Leaves only the calls made by Open in the list for the next check.
    receiver.calls.clear();
    a.play("Open");
    // Three seconds are well past Open's end, so an event that repeated would show up. "ping" sits
    // exactly at the end and must still fire before the state is left.
    engine.run(3);
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"count 5", "ping"}));
}

TEST_F(AnimatorTest, AnEventNobodyTakesOrThatThrowsLogsAndTheClipGoesOn) {
    auto clip = std::make_shared<cc::AnimationClip>();
    clip->length = 1;
    clip->events = {{0.2f, "bake", {}}, {0.4f, "boom", {}}, {0.6f, "ping", {}}};
    clip->curves.push_back(curve("Lid", CurveProperty::Rotation, {number(0, 0), number(1, 90)}));
    auto c = std::make_shared<cc::AnimatorController>();
    c->states = {{"Once", "", clip, 1, false}};
    c->defaultState = "Once";
    auto& a = door.add<cc::Animator>();
    // The controller is handed over directly, so the fixture's "door" controller plays no part.
    a.setController(c);
    engine.run(1.5);
    // One error for "bake", which no component offers, and one for "boom", which throws. Neither
    // stops "ping" at 0.6 s or the lid's curve.
    EXPECT_EQ(engine.log().errorCount(), 2u);
    EXPECT_TRUE(
        engine.log().contains("Animator on \"Door\": no component has operation \"bake\" for the "
                              "event of state \"Once\""));
    EXPECT_TRUE(engine.log().contains("Receiver.boom on \"Door\": the oven is cold"));
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"ping"});
    EXPECT_NEAR(lid.localRotation(), 90, 1e-3);
}

TEST_F(AnimatorTest, AnEventMayPlayAnotherStateMidFrame) {
    auto clip = std::make_shared<cc::AnimationClip>();
    clip->length = 1;
    // The event's operation is the animator's own play, with the state name as its argument. It
    // leaves Go at 0.25 s, so the "ping" at 0.5 s is never reached.
    clip->events = {{0.25f, "play", std::string("Rest")}, {0.5f, "ping", {}}};
    auto c = std::make_shared<cc::AnimatorController>();
    c->states = {{"Go", "", clip, 1, false}, {"Rest", "", nullptr, 1, false}};
    c->defaultState = "Go";
    auto& a = door.add<cc::Animator>();
    a.setController(c);
    engine.run(1);
    EXPECT_EQ(a.currentState(), "Rest");
    EXPECT_TRUE(receiver.calls.empty()) << "the rest of the old state's events do not fire";
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(AnimatorTest, BoolTransitionsAndExitTime) {
    auto& a = addAnimator();
    frames(5);
    EXPECT_EQ(a.currentState(), "Idle");
    a.setBool("open", true);
    engine.step();
    EXPECT_EQ(a.currentState(), "Open");
    // The condition for leaving Open now holds, so only the exit time keeps it there: 30 frames
    // are 0.5 s, and 35 more pass the end at 1 s.
    a.setBool("open", false);
    frames(30);
    EXPECT_EQ(a.currentState(), "Open") << "the exit time is not reached yet";
    frames(35);
    EXPECT_EQ(a.currentState(), "Closed");
    // Never set back to false, so the any-state transition stays eligible in every later frame.
    a.setBool("reset", true);
    engine.step();
    EXPECT_EQ(a.currentState(), "Idle");
    frames(5);
    EXPECT_EQ(a.currentState(), "Idle")
        << "an any-state transition does not restart its own target";
    EXPECT_LT(a.stateTime(), 0.2f);
    // A restart each frame would keep the time near 0; five or six frames give about 0.1 s. The
    // upper bound shows that no time was carried over from the state before.
    EXPECT_GT(a.stateTime(), 0.05f);
}

TEST_F(AnimatorTest, UnknownNamesLogOneErrorAndChangeNothing) {
    auto& a = addAnimator();
    frames(3);
    a.play("Wobble");
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_EQ(engine.log().count("Animator on \"Door\": no state \"Wobble\""), 1u);
    EXPECT_EQ(a.currentState(), "Idle");
    a.setBool("wobbly", true);
    EXPECT_EQ(engine.log().errorCount(), 2u);
    a.setEnabled(false);
    // Names are checked at the call even while disabled, so a wrong one is logged now and never
    // becomes pending.
    a.play("Wobble");
    EXPECT_EQ(engine.log().errorCount(), 3u);
    EXPECT_EQ(a.pendingState(), "");
}

TEST_F(AnimatorTest, AMissingCurveTargetIsReportedOncePerPlay) {
    // The path "Lid/Knob" now leads nowhere.
    knob.setName("Handle");
    auto& a = addAnimator();
    a.play("Open");
    frames(20);
    // Two curves over 20 frames give two errors, not forty.
    EXPECT_EQ(engine.log().errorCount(), 2u) << "the colour and the enabled curve of Lid/Knob";
    EXPECT_EQ(
        engine.log().count("Animator on \"Door\", state \"Open\": no child at path \"Lid/Knob\""),
        2u);
    EXPECT_NEAR(lid.localRotation(), 30, 0.1f) << "the other curves still play";
}

// --- Files ----------------------------------------------------------------

class AnimationFiles : public ::testing::Test {
protected:
    // A folder of its own: tests run in parallel processes.
    AnimationFiles()
        : dir(std::filesystem::path(::testing::TempDir()) /
              ("cc_animations_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // The folder must exist before write() is used, as an output stream does not create
        // directories.
        std::filesystem::create_directories(dir);
        engine.render().animations().setDirectory(dir.string());
    }
    ~AnimationFiles() override { std::filesystem::remove_all(dir); }
    void write(const std::string& file, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before anything loads it.
        std::ofstream(dir / file) << text;
    }

    std::filesystem::path dir;
    cc::Engine engine{cc::test::registerTestTypes};
};

TEST_F(AnimationFiles, ClipAndControllerLoadByNameOnce) {
    // The colour curve has no path and so applies to the box itself. Its keys use both accepted
    // forms, a hex string and a list of four numbers.
    write("lid_open.clip.json", R"({
        "length": 0.5,
        "curves": [
            {"path": "Lid", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 60}]},
            {"property": "color", "keys": [{"time": 0, "value": "#ffffff"}, {"time": 0.5, "value": [1, 0, 0, 1]}]}
        ],
        "events": [{"time": 0.25, "operation": "count", "argument": 9}]
    })");
    // "*" is the file's way to say any state, and Shut has no clip. The controller refers to the
    // clip by its file name without ".clip.json".
    write("lid.controller.json", R"({
        "defaultState": "Shut",
        "parameters": {"open": false},
        "states": [{"name": "Shut"}, {"name": "Open", "clip": "lid_open", "loop": false, "speed": 2}],
        "transitions": [{"from": "*", "to": "Open", "when": {"open": true}}]
    })");
    auto& box = engine.graph().create("Box");
    auto& lid = engine.graph().create("Lid", &box);
    auto& renderer = box.add<cc::SpriteRenderer>();
    auto& receiver = box.add<cc::test::Receiver>();
    auto& a = box.add<cc::Animator>();
    a.setControllerName("lid");
    EXPECT_EQ(a.currentState(), "Shut");
    a.setBool("open", true);
    // Twice the time the clip needs at speed 2, so the end values are reached and held.
    engine.run(0.5);
    EXPECT_EQ(a.currentState(), "Open");
    EXPECT_NEAR(lid.localRotation(), 60, 1e-3) << "speed 2 plays the half second clip in a quarter";
    EXPECT_EQ(renderer.color, (cc::Color{1, 0, 0, 1}));
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"count 9"});

    // With the clip file gone, a second read would fail and log an error.
    std::filesystem::remove(dir / "lid_open.clip.json");
    auto& other = engine.graph().create("Other").add<cc::Animator>();
    other.setControllerName("lid");
    EXPECT_EQ(other.currentState(), "Shut") << "the library keeps what it read";
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(AnimationFiles, BrokenFilesLogOneErrorNamingTheFileAndTheAnimatorDoesNothing) {
    struct Case {
        const char* name;
        const char* controller;  // written as door.controller.json unless null
        const char* clip;        // written as swing.clip.json unless null
        const char* mentions;
    };
    // Null means the file is not written. A fault in the clip stops the whole animator just as one
    // in the controller does: "badKey" gives a position a single number, and its message leads to
    // the exact curve and key.
    const Case cases[] = {
        {"missingController", nullptr, nullptr, "door.controller.json"},
        {"missingClip", R"({"states": [{"name": "Swing", "clip": "swing"}]})", nullptr,
         "swing.clip.json"},
        {"notJson", "{states", nullptr, "not valid JSON"},
        {"unknownField", R"({"states": [{"name": "A", "colour": 1}]})", nullptr,
         "states[0]: unknown field \"colour\""},
        {"badDefault", R"({"defaultState": "B", "states": [{"name": "A"}]})", nullptr,
         "default state \"B\""},
        {"transitionWithoutCondition",
         R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"to": "B"}]})", nullptr,
         "transitions[0]: needs conditions or an exit time"},
        {"unknownParameter",
         R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"to": "B", "when": {"x": true}}]})",
         nullptr, "no parameter \"x\""},
        {"badKey", R"({"states": [{"name": "Swing", "clip": "swing"}]})",
         R"({"length": 1, "curves": [{"property": "position", "keys": [{"time": 0, "value": [1]}]}]})",
         "curves[0]: keys[0]: value"},
        {"badProperty", R"({"states": [{"name": "Swing", "clip": "swing"}]})",
         R"({"length": 1, "curves": [{"property": "wobble", "keys": [{"time": 0, "value": 1}]}]})",
         "wobble"},
        {"enabledWithoutComponent", R"({"states": [{"name": "Swing", "clip": "swing"}]})",
         R"({"length": 1, "curves": [{"property": "enabled", "keys": [{"time": 0, "value": true}]}]})",
         "needs \"component\""},
    };
    for (const Case& c : cases) {
        // Files from the case before must not remain, or "missingClip" could find a clip.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // A new engine for each case, because the library keeps what it has read and the log must
        // start empty.
        cc::Engine fresh{cc::test::registerTestTypes};
        fresh.render().animations().setDirectory(dir.string());
        if (c.controller) write("door.controller.json", c.controller);
        if (c.clip) write("swing.clip.json", c.clip);
        auto& door = fresh.graph().create("Door");
        auto& a = door.add<cc::Animator>();
        a.setControllerName("door");
        // These calls on an animator that failed to load must neither throw nor log; the single
        // error expected below is the one from loading.
        a.play("Swing");
        a.setBool("open", true);
        fresh.run(0.5);
        EXPECT_EQ(fresh.log().errorCount(), 1u) << c.name;
        const auto lines = fresh.log().lines();
        // Stops here if nothing was logged, because front() on an empty list is undefined.
        ASSERT_FALSE(lines.empty()) << c.name;
        EXPECT_NE(lines.front().text.find(c.mentions), std::string::npos)
            << c.name << ": " << lines.front().text;
        EXPECT_EQ(a.currentState(), "") << c.name;
        EXPECT_TRUE(a.failed()) << c.name;
    }
}

}  // namespace
