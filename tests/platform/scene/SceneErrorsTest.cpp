/*
 * Feeds broken scene texts to the loader and pins the message it reports, with its file, object
 * path and field, and checks that the graph holds as many objects after the failure as before. A
 * table of cases drives one parameterised test: a case's text goes to a temporary file,
 * cc::buildScene reads it, and the first entry of SceneError::errors() is compared. Separate tests
 * take what a row cannot express: several errors from one file, a file that is absent, and a
 * failed load through the scene manager while another scene is active. Each test makes its own
 * engine, so no graph or log state passes between them.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/SceneLoader.hpp"
#include "platform/core/SceneManager.hpp"
#include "tests/platform/scene/SceneTestTypes.hpp"

namespace {

using sceneTest::fixture;

// The name becomes part of the file name, so a second call with the same name replaces the first
// text. Callers keep the returned path because the loader's messages begin with it.
std::string writeScene(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + "scene_" + name + ".json";
    // The stream is a temporary that dies at the end of this statement, which flushes and closes
    // the file before the path is handed to the loader.
    std::ofstream(path) << text;
    return path;
}

// One broken scene and the message it must give. The members point at string literals, which live
// for the whole run, so copying a case is cheap and needs no ownership.
struct ErrorCase {
    // Serves as the test's name suffix and as the temporary file's name, so it has to be unique in
    // the table and made of letters, digits or underscores, as googletest demands of parameter
    // names.
    const char* label;
    const char* scene;
    // Compared as a prefix, so a message may go on after this text. Two ways of counting meet in
    // these strings: an object without a usable name is numbered from one, so the second child is
    // "(object 2)", while an element inside a field is numbered from zero, so the second target is
    // "[1]".
    const char* error;  // the first error, after "<file>: "
};

// Objects of the scene under test, for the cases that only need a few.
const ErrorCase kErrorCases[] = {
    {"NotJson", "{\n  \"name\": \"X\",\n  \"objects\": [,]\n}",
     "not valid JSON: parse error at line 3, column 15"},
    {"NotAnObject", R"([1, 2])",
     "scene: expected an object with \"name\" and \"objects\", got [1,2]"},
    {"MissingSceneName", R"({"objects": []})",
     "scene: field \"name\": expected the scene's name as a string"},
    {"UnknownSceneKey", R"({"name": "X", "objects": [], "object": []})",
     "scene: unknown field \"object\""},
    {"UnknownComponentType",
     R"({"name": "X", "objects": [{"name": "A", "components": [{"type": "Prob"}]}]})",
     "objects/A: unknown component type \"Prob\""},
    {"UnknownField",
     R"({"name": "X", "objects": [{"name": "Cutting Sceen", "children": [
         {"name": "Stage", "components": [{"type": "Probe", "Barr": "A"}]}]}]})",
     "objects/Cutting Sceen/Stage/Probe: unknown field \"Barr\""},
    {"BrokenAnchor",
     R"({"name": "X", "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
         {"name": "NextBtn", "components": [{"type": "Image", "anchorX": "rihgt"}]}]}]})",
     "objects/Canvas/NextBtn/Image: field \"anchorX\": expected one of center, left, right, "
     "stretch, got \"rihgt\""},
    {"UnknownObjectKey", R"({"name": "X", "objects": [{"name": "A", "postion": [1, 2]}]})",
     "objects/A: unknown field \"postion\""},
    {"MissingObjectName", R"({"name": "X", "objects": [{"tag": "t"}]})",
     "objects/(object 1): field \"name\": missing"},
    {"ObjectNotAnObject",
     R"({"name": "X", "objects": [{"name": "A", "children": [{"name": "B"}, 7]}]})",
     "objects/A/(object 2): expected an object {\"name\": ...}, got 7"},
    {"WrongType",
     R"({"name": "X", "objects": [{"name": "A", "components": [{"type": "Probe", "count": "three"}]}]})",
     "objects/A/Probe: field \"count\": expected an integer, got \"three\""},
    {"IntOutOfRange",
     R"({"name": "X", "objects": [{"name": "A", "components": [{"type": "Probe", "count": 4294967296}]}]})",
     "objects/A/Probe: field \"count\": expected an integer, got 4294967296 (out of range)"},
    {"WrongTypeInArray",
     R"({"name": "X", "objects": [{"name": "A", "components": [{"type": "Probe", "targets": ["A", 5]}]}]})",
     "objects/A/Probe: field \"targets\": [1]: expected the name of an object or {\"id\": ...}, "
     "got 5"},
    {"WrongObjectKeyType", R"({"name": "X", "objects": [{"name": "A", "position": "left"}]})",
     "objects/A: field \"position\": expected an array of 2 to 3 numbers, got \"left\""},
    {"UnknownEnumValue",
     R"({"name": "X", "objects": [{"name": "A", "components": [{"type": "Probe", "mode": "Sleepy"}]}]})",
     "objects/A/Probe: field \"mode\": expected one of Idle, Busy, got \"Sleepy\""},
    {"UnknownRecordField",
     R"({"name": "X", "objects": [{"name": "A", "components": [{"type": "Probe", "rows": [{"lable": "x"}]}]}]})",
     "objects/A/Probe: field \"rows\": [0]: unknown field \"lable\""},
    {"ColourOutOfRange",
     R"({"name": "X", "objects": [{"name": "A", "components": [{"type": "Probe", "tint": [255, 0, 0]}]}]})",
     "objects/A/Probe: field \"tint\": expected colour channels from 0 to 1, got [255,0,0]"},
    {"MissingReference",
     R"({"name": "X", "objects": [{"name": "A", "components": [{"type": "Probe", "target": "Nope"}]}]})",
     "objects/A/Probe: field \"target\": no object named \"Nope\" in the scene"},
    {"MissingReferenceInArray",
     R"({"name": "X", "objects": [{"name": "A", "components": [{"type": "Probe", "targets": ["A", "Nope"]}]}]})",
     "objects/A/Probe: field \"targets\": [1]: no object named \"Nope\" in the scene"},
    {"MissingReferenceInRecord",
     R"({"name": "X", "objects": [{"name": "A", "components": [{"type": "Probe", "rows": [{"where": "Nope"}]}]}]})",
     "objects/A/Probe: field \"rows\": [0]: where: no object named \"Nope\" in the scene"},
    {"AmbiguousReference",
     R"({"name": "X", "objects": [{"name": "Dup"}, {"name": "Dup"},
         {"name": "A", "components": [{"type": "Probe", "target": "Dup"}]}]})",
     "objects/A/Probe: field \"target\": \"Dup\" names 2 objects in the scene; give the one meant "
     "an \"id\" "
     "and refer to it as {\"id\": ...}"},
    {"MissingId",
     R"({"name": "X", "objects": [{"name": "A", "components": [{"type": "Probe", "target": {"id": "x"}}]}]})",
     "objects/A/Probe: field \"target\": no object with the id \"x\" in the scene"},
    {"DuplicateId",
     R"({"name": "X", "objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
     "objects/B: field \"id\": the id \"x\" is already used by objects/A"},
    {"ComponentMissingOnTarget",
     R"({"name": "X", "objects": [{"name": "A", "components": [{"type": "Probe", "peer": "B"}]}, {"name": "B"}]})",
     "objects/A/Probe: field \"peer\": \"B\" has no Probe"},
    {"PersistentChild",
     R"({"name": "X", "objects": [{"name": "A", "children": [{"name": "B", "persistent": true}]}]})",
     "objects/A/B: field \"persistent\": only a root object can be persistent"},
    {"UnknownTemplate",
     R"({"name": "X", "objects": [{"name": "A", "children": [{"template": "nope"}]}]})",
     "objects/A/(template nope): unknown template \"nope\""},
    {"UnknownPlaceholderInName",
     R"({"name": "X", "templates": {"item": {"name": "Obj{m}"}}, "objects": [{"template": "item", "for": [1, 2]}]})",
     "objects/(template item): field \"name\": unknown placeholder \"{m}\" in template \"item\" "
     "(it has {n})"},
    {"UnknownPlaceholderInField",
     R"({"name": "X", "templates": {"item": {"name": "Obj{n}", "components": [{"type": "Probe", "label": "{colour}"}]}},
         "objects": [{"template": "item", "for": [1, 1], "with": {"shape": "star"}}]})",
     "objects/Obj1: unknown placeholder \"{colour}\" in template \"item\" (it has {n}, {shape})"},
    {"UnknownPlaceholderInUse",
     R"({"name": "X", "templates": {"item": {"name": "{label}"}},
         "objects": [{"template": "item", "with": {"label": "Obj{n}"}}]})",
     "objects/(template item): unknown placeholder \"{n}\" in template \"item\" (it has none)"},
    {"EachRowsDoNotMatch",
     R"({"name": "X", "templates": {"item": {"name": "Obj{n}"}},
         "objects": [{"template": "item", "for": [1, 3], "each": [{"a": 1}, {"a": 2}]}]})",
     "objects/(template item): field \"each\": has 2 rows for 3 instances"},
    {"BadRange",
     R"({"name": "X", "templates": {"item": {"name": "Obj{n}"}}, "objects": [{"template": "item", "for": [3, 1]}]})",
     "objects/(template item): field \"for\": expected [first, last] with first <= last, got "
     "[3,1]"},
    {"SettingN",
     R"({"name": "X", "templates": {"item": {"name": "Obj{n}"}},
         "objects": [{"template": "item", "for": [1, 2], "with": {"n": 4}}]})",
     "objects/(template item): field \"with\": \"n\" is the instance number and cannot be set"},
    {"UnknownUseKey",
     R"({"name": "X", "templates": {"item": {"name": "Obj"}}, "objects": [{"template": "item", "position": [1, 2]}]})",
     "objects/(template item): unknown field \"position\" (a template use has \"template\", "
     "\"for\", \"with\", "
     "\"each\")"},
    {"AttachHookFails",
     R"({"name": "X", "objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Fragile"}]}]}]})",
     "objects/A/B/Fragile: attaching failed: no room"},
    {"TemplateUsesItself",
     R"({"name": "X", "templates": {"loop": {"name": "L", "children": [{"template": "loop"}]}},
         "objects": [{"template": "loop"}]})",
     "objects/L/L/L/L/L/L/L/L/L/L/L/L/L/L/L/L/(template loop): templates nested too deeply"},
};

// Carries no state of its own; GetParam() hands each run its row. A new kind of error needs only a
// new row. The row for a template that uses itself repeats the object's name once per level in its
// expected path, so a change to the nesting limit changes that string too.
class SceneErrors : public testing::TestWithParam<ErrorCase> {};

// Runs once per row. It proves two things together: the right message comes out, and the objects
// built before the error was found are gone again.
TEST_P(SceneErrors, NameFilePathAndFieldAndFreeEverything) {
    // The registration function makes the component types of the tests, such as Probe and Fragile,
    // known to this engine. Without it those rows would stop at an unknown component type and not
    // reach the error they are about.
    cc::Engine engine(sceneTest::registerTypes);
    engine.log().setEcho(false);
    const std::string path = writeScene(GetParam().label, GetParam().scene);
    // Counted after the engine is set up and before the build, so whatever the engine itself put
    // in the graph is in both counts.
    const std::size_t before = engine.graph().objectCount();
    // Only SceneError is caught. An exception of another type leaves the test body and is reported
    // as a failure by googletest.
    try {
        (void)cc::buildScene(engine.core(), path);
        // Returns from the test at once, so the object count below is checked only when the build
        // has thrown.
        FAIL() << "the scene loaded";
    } catch (const cc::SceneError& e) {
        // An assertion that stops the test, because front() on an empty vector is undefined.
        ASSERT_FALSE(e.errors().empty());
        // For the row MissingObjectName this gives "<path>: objects/(object 1): field "name":
        // missing".
        const std::string expected = path + ": " + GetParam().error;
        // Cutting to the expected length makes the prefix comparison. substr clamps a count that
        // is too large, so a message shorter than expected compares as different and does not
        // throw. The full what() is printed on failure to show the remaining errors.
        EXPECT_EQ(e.errors().front().substr(0, expected.size()), expected) << e.what();
    }
    // Runs after the exception has unwound the build. It matters most for rows whose error comes
    // late, such as a failed attach on a child whose parent was already made.
    EXPECT_EQ(engine.graph().objectCount(), before);
}

// Turns each row into a named test, for example
// Kinds/SceneErrors.NameFilePathAndFieldAndFreeEverything/NotJson, so a single row can be picked
// with a filter.
INSTANTIATE_TEST_SUITE_P(Kinds, SceneErrors, testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.label); });

// An error must not end the build early: the loader goes on through the other fields and objects
// and throws once with the whole list.
TEST(SceneErrorsCollected, EveryProblemOfTheFileIsReportedAtOnce) {
    cc::Engine engine(sceneTest::registerTypes);
    // Four mistakes in two objects. "Nope" stands once for an object that is not in the scene and
    // once for a component type that is not registered, which have to give different messages.
    const std::string path = writeScene("several", R"({"name": "X", "objects": [
        {"name": "A", "postion": [1, 2], "components": [{"type": "Probe", "count": 1.5, "target": "Nope"}]},
        {"name": "B", "components": [{"type": "Nope"}]}]})");
    try {
        (void)cc::buildScene(engine.core(), path);
        // Leaves the test; the list can only be examined from the exception.
        FAIL() << "the scene loaded";
    } catch (const cc::SceneError& e) {
        // The order is part of the contract. The missing target belongs to A, yet it comes after
        // B's error, since names are resolved only once all objects have been read; a target may
        // stand later in the file than its user.
        const std::vector<std::string> expected = {
            path + ": objects/A: unknown field \"postion\"",
            path + ": objects/A/Probe: field \"count\": expected an integer, got 1.5",
            path + ": objects/B: unknown component type \"Nope\"",
            path + ": objects/A/Probe: field \"target\": no object named \"Nope\" in the scene",
        };
        // Compares the whole vector, unlike the table test, so an extra message that merely
        // follows from an earlier one fails here.
        EXPECT_EQ(e.errors(), expected);
    }
}

// A file that cannot be opened is reported with the same exception type as bad content, so callers
// need one handler for both.
TEST(SceneErrorsCollected, MissingFileIsOneError) {
    cc::Engine engine(sceneTest::registerTypes);
    try {
        (void)cc::buildScene(engine.core(), fixture("no-such-scene.json"));
        FAIL() << "the scene loaded";
    } catch (const cc::SceneError& e) {
        // The entire what() is compared: for a single error it is that error's text, with no
        // heading or count around it.
        EXPECT_EQ(std::string(e.what()),
                  fixture("no-such-scene.json") + ": cannot open the scene file");
    }
}

// A broken scene leaves the world as it was: the previous scene's objects
// stay, and nothing of the broken one ever ran.
TEST(SceneErrorsWorld, BrokenSceneLeavesThePreviousSceneRunning) {
    // This engine goes through the scene manager, which turns a failed load into a false result
    // and a log line where buildScene throws.
    cc::Engine engine(sceneTest::registerTypes);
    engine.log().setEcho(false);
    ASSERT_TRUE(engine.scenes().loadFileNow(fixture("second.json")));
    // Both baselines are taken after the good load, so its own objects and lifecycle lines are not
    // counted as effects of the broken one.
    const std::size_t objects = engine.graph().objectCount();
    const std::size_t logged = engine.log().size();

    EXPECT_FALSE(engine.scenes().loadFileNow(fixture("broken.json")));

    // The active name must change only when a load succeeds.
    EXPECT_EQ(engine.scenes().activeSceneName(), "Second");
    EXPECT_NE(engine.graph().find("Field"), nullptr);
    // Nothing built before the error may be left in the graph.
    EXPECT_EQ(engine.graph().find("Early"), nullptr);
    EXPECT_EQ(engine.graph().objectCount(), objects);
    const auto lines = engine.log().lines();
    // Stops the test on a wrong count, which also guarantees that back() below has a line to
    // return.
    ASSERT_EQ(lines.size(), logged + 1) << "only the error line, no lifecycle of the broken scene";
    EXPECT_TRUE(lines.back().error);
    EXPECT_EQ(lines.back().text,
              fixture("broken.json") + ": objects/Late/Probe: unknown field \"cuont\"");
    // Destroyed objects stay in the graph until the end of a frame. One frame has to pass before
    // the second lookup can show that the old scene's object was not marked for removal.
    engine.step();
    EXPECT_NE(engine.graph().find("Field"), nullptr);
}

}  // namespace
