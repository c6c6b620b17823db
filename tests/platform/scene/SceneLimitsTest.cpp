/*
 * Puts oversized scenes together from small string helpers, writes each to a temporary file and
 * expects buildScene to refuse it. A case gives the start and the end of the first error and
 * leaves the middle open, since that can be a long path or a quoted value. The object count must
 * return to where it was and the list of errors must stay short. The last test is the counterpart:
 * a scene that sits on or just under several limits has to load.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/SceneLoader.hpp"
#include "tests/platform/scene/SceneTestTypes.hpp"

// Files that ask for more than a scene may hold: each is one clear error, and
// nothing of it stays, however deep, large or expensive the file would be.
namespace {

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// `levels` objects, each the only child of the one before.
std::string nestedChildren(int levels) {
    // An object opens two JSON levels, itself and its "children" array, and the innermost array
    // stays empty. With levels = 2 the result is {"name": "A", "children": [{"name": "A",
    // "children": []}]}.
    return repeat(R"({"name": "A", "children": [)", levels) + repeat("]}", levels);
}

// Takes the objects as one string with commas between them. An empty string gives a valid scene
// without objects, which FileTooLarge pads with 5242880 spaces, so that nothing but its size is
// wrong.
std::string withObjects(const std::string& objects) {
    return R"({"name": "X", "objects": [)" + objects + "]}";
}

// The fields follow a comma, so at least one must be given or the JSON is invalid.
std::string withProbe(const std::string& fields) {
    return withObjects(R"({"name": "A", "components": [{"type": "Probe", )" + fields + "}]}");
}

struct LimitCase {
    const char* label;
    std::string scene;
    std::string start;  // the first error starts so, after "<file>: "
    // An empty end fits every message, which leaves the case to its start alone.
    std::string end;    // and ends so
};

// Some scenes are over a megabyte long, so a parameter is shown by its label.
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.label;
}

// The path at which nested children pass 64 JSON levels. The scene is level 1 and "objects" level
// 2, so the object at depth k is level 2k + 1 and its children array 2k + 2. The 31st object's
// array is level 64, and the next object would be level 65. It is reported by its place, (object
// 1), under 31 names.
const std::string kObjectsA31 = "objects" + repeat("/A", 31);

// ValuePassedDownTooDeep adds 30 levels per use: the first T gets the plain 1, the second 30
// arrays, the third 60, and the use inside the third would need 90, past 64, so the path has three
// T's. NestedTemplateTextMultiplies makes its text eight times longer per use: 8, 64, 512
// characters and so on, 2097152 at the seventh. In ForRangeAtTheIntegerLimits, last - first + 1
// does not fit in 64 signed bits, so the bounds have to be checked before instances are counted.
const LimitCase kLimitCases[] = {
    {"DeepChildren", withObjects(nestedChildren(15000)), kObjectsA31 + "/(object 1)",
     ": nested deeper than 64 levels"},
    {"DeepArrayInField", withProbe(R"("targets": )" + repeat("[", 100000) + repeat("]", 100000)),
     "objects/A/Probe: field \"targets\": [0]: [0]: [0]", ": nested deeper than 64 levels"},
    {"DeepRecordInField",
     withProbe(R"("rows": [)" + repeat(R"({"label": )", 50000) + "1" + repeat("}", 50000) + "]"),
     "objects/A/Probe: field \"rows\": [0]: label: label", ": nested deeper than 64 levels"},
    {"DeepTemplateBody",
     R"({"name": "X", "templates": {"t": )" + nestedChildren(20000) + R"(}, "objects": []})",
     "templates/t/A/A/A", ": nested deeper than 64 levels"},
    // Shallow in the file, deep in the world: bodies of 8 levels used 16 deep.
    {"DeepObjectsThroughTemplates",
     R"({"name": "X", "templates": {"t": )" + repeat(R"({"name": "A", "children": [)", 8) +
         R"({"template": "t"})" + repeat("]}", 8) + R"(}, "objects": [{"template": "t"}]})",
     kObjectsA31 + "/A", ": objects nested deeper than 32 levels"},
    {"ForRangeAtTheIntegerLimits",
     R"({"name": "X", "templates": {"item": {"name": "Obj{n}"}},
         "objects": [{"template": "item", "for": [-9223372036854775808, 9223372036854775807]}]})",
     "objects/(template item): field \"for\": expected [first, last], integers from -1000000 to "
     "1000000, got ",
     ""},
    {"ForRangeBeyondSignedIntegers",
     R"({"name": "X", "templates": {"item": {"name": "Obj{n}"}},
         "objects": [{"template": "item", "for": [1, 18446744073709551615]}]})",
     "objects/(template item): field \"for\": expected [first, last], integers from", ""},
    {"ForRangeTooManyInstances",
     R"({"name": "X", "templates": {"item": {"name": "Obj{n}"}},
         "objects": [{"template": "item", "for": [1, 5000]}]})",
     "objects/(template item): field \"for\": [1,5000] makes 5000 instances, more than the 1000 "
     "one use may make",
     ""},
    // 160 bytes that ask for a billion objects.
    {"NestedTemplatesMultiply",
     R"({"name":"X","templates":{"a":{"name":"a","children":[{"template":"b","for":[1,999]}]},)"
     R"("b":{"name":"b","children":[{"template":"c","for":[1,999]}]},"c":{"name":"c"}},)"
     R"("objects":[{"template":"a","for":[1,999]}]})",
     "objects/a/b/c", ": the scene makes more than 20000 objects"},
    {"NestedTemplateValuesMultiply",
     R"({"name": "X", "templates": {"t": {"name": "T", "children": [{"template": "t",
         "with": {"v": ["{v}", "{v}", "{v}", "{v}", "{v}", "{v}", "{v}", "{v}"]}}]}},
         "objects": [{"template": "t", "with": {"v": 1}}]})",
     "objects/T/T",
     "the templates fill in more than 2000000 values (is a template used too many "
     "times?)"},
    {"NestedTemplateTextMultiplies",
     R"({"name": "X", "templates": {"t": {"name": "T", "children": [{"template": "t",
         "with": {"v": "{v}{v}{v}{v}{v}{v}{v}{v}"}}]}},
         "objects": [{"template": "t", "with": {"v": "abcdefgh"}}]})",
     "objects/T/T",
     "the templates fill in more than 2000000 values (is a template used too many "
     "times?)"},
    {"LongName", withObjects(R"({"name": ")" + std::string(101, 'n') + R"("})"),
     "objects/(object 1): field \"name\": longer than 100 characters: \"" + std::string(36, 'n') +
         "...",
     ""},
    // Each instance copies the text: a megabyte a thousand times.
    {"LongTextInstancedOften",
     R"({"name": "X", "templates": {"t": {"name": "T{n}", "components": [{"type": "Probe",
         "label": ")" +
         std::string(1024 * 1024, 'x') + R"("}]}},
         "objects": [{"template": "t", "for": [1, 1000]}]})",
     "objects/T",
     "the templates fill in more than 2000000 values (is a template used too many "
     "times?)"},
    // Each use wraps the value it was given in 30 more arrays.
    {"ValuePassedDownTooDeep",
     R"({"name": "X", "templates": {"t": {"name": "T", "children": [{"template": "t",
         "with": {"v": )" +
         repeat("[", 30) + R"("{v}")" + repeat("]", 30) + R"(}}]}},
         "objects": [{"template": "t", "with": {"v": 1}}]})",
     "objects/T/T/T/(template t): field \"with\": \"v\" is nested deeper than 64 levels", ""},
    {"NumberBeyondADouble", withProbe(R"("speed": 1e999)"),
     "objects/A/Probe: field \"speed\": number 1e999 is out of range", ""},
    {"NegativeNumberBeyondADouble", withProbe(R"("speed": -1e999)"),
     "objects/A/Probe: field \"speed\": number -1e999 is out of range", ""},
    {"NumberBeyondAFloat", withProbe(R"("speed": 1e300)"),
     "objects/A/Probe: field \"speed\": expected a number, got 1e+300 (out of range)", ""},
    {"PositionBeyondAFloat", withObjects(R"({"name": "A", "position": [1e39, 0]})"),
     "objects/A: field \"position\": expected a number, got 1e+39 (out of range)", ""},
    {"ScaleBeyondAFloat", withObjects(R"({"name": "A", "scale": -1e39})"),
     "objects/A: field \"scale\": expected a number, got -1e+39 (out of range)", ""},
    {"DuplicateSceneKey", R"({"name": "X", "objects": [], "objects": []})",
     "scene: duplicate key \"objects\"", ""},
    {"DuplicateObjectKey", withObjects(R"({"name": "A", "active": true, "active": false})"),
     "objects/A: duplicate key \"active\"", ""},
    {"DuplicateComponentKey", withProbe(R"("count": 1, "count": 2)"),
     "objects/A/Probe: duplicate key \"count\"", ""},
    {"DuplicateRecordKey", withProbe(R"("rows": [{"label": "a", "label": "b"}])"),
     "objects/A/Probe: field \"rows\": [0]: duplicate key \"label\"", ""},
    {"DuplicateTemplate",
     R"({"name": "X", "templates": {"t": {"name": "A"}, "t": {"name": "B"}}, "objects": []})",
     "templates: duplicate key \"t\"", ""},
    {"ParticleCountUnbounded",
     withObjects(
         R"({"name": "A", "components": [{"type": "ParticleEffect", "count": 100000000}]})"),
     "objects/A/ParticleEffect: field \"count\": expected an integer from 0 to 1000, got 100000000",
     ""},
    {"ParticleLifetimeUnbounded",
     withObjects(R"({"name": "A", "components": [{"type": "ParticleEffect", "lifetime": 1e30}]})"),
     "objects/A/ParticleEffect: field \"lifetime\": expected a number from 0 to 60, got 1e+30", ""},
    {"FontSizeUnbounded",
     withObjects(R"({"name": "A", "components": [{"type": "Text", "fontSize": 2000000}]})"),
     "objects/A/Text: field \"fontSize\": expected an integer from 1 to 1000, got 2000000", ""},
    {"FileTooLarge", withObjects("") + std::string(5 * 1024 * 1024, ' '),
     "the file is larger than 4194304 bytes", ""},
};

class SceneLimits : public testing::TestWithParam<LimitCase> {};

// Each case has its own engine and its own file, named after the label.
TEST_P(SceneLimits, OneClearErrorAndNothingStays) {
    cc::Engine engine(sceneTest::registerTypes);
    engine.log().setEcho(false);
    const std::string path = testing::TempDir() + "limits_" + GetParam().label + ".json";
    std::ofstream(path) << GetParam().scene;
    const std::size_t before = engine.graph().objectCount();
    try {
        (void)cc::buildScene(engine.core(), path);
        FAIL() << "the scene loaded";
    } catch (const cc::SceneError& e) {
        ASSERT_FALSE(e.errors().empty());
        const std::string& first = e.errors().front();
        const std::string start = path + ": " + GetParam().start;
        // The message printed on failure is cut to 400 characters, because an error about a deep
        // or large scene can be very long itself.
        EXPECT_EQ(first.substr(0, start.size()), start) << first.substr(0, 400);
        const std::string& end = GetParam().end;
        // The length is compared first: the sizes are unsigned, so for an error shorter than the
        // end the subtraction would wrap round and compare would throw out_of_range.
        EXPECT_TRUE(first.size() >= end.size() &&
                    first.compare(first.size() - end.size(), end.size(), end) == 0)
            << first.substr(0, 400);
        // Several of the scenes contain line breaks, and none may reach the error, so that it
        // stays one line in a log.
        EXPECT_EQ(first.find('\n'), std::string::npos);
        // A scene that breaks a limit in thousands of places must not give thousands of errors.
        EXPECT_LE(e.errors().size(), 21u);
    }
    EXPECT_EQ(engine.graph().objectCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SceneLimits, testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Below every limit, the same constructs still load.
TEST(SceneLimitsAllow, WhatTheGameNeeds) {
    cc::Engine engine(sceneTest::registerTypes);
    engine.log().setEcho(false);
    const std::string path = testing::TempDir() + "limits_allowed.json";
    // The cells run from the lowest bound allowed, -1000000, to -999001, which makes exactly 1000
    // instances, the most for one use. The particle count of 1000 and the lifetime of 60 are the
    // highest allowed too. Thirty nested objects reach JSON level 62 of 64 and stay under the 32
    // levels for objects.
    std::ofstream(path) << R"({"name": "X", "templates": {"row": {"name": "Row{n}", "children": [
        {"template": "cell", "for": [-1000000, -999001]}]}, "cell": {"name": "Cell"}},
        "objects": [)" + nestedChildren(30) +
                               R"(, {"template": "row", "for": [1, 19]},
        {"name": "P", "components": [{"type": "ParticleEffect", "count": 1000, "lifetime": 60}]}]})";
    // The total is 30 + 19019 + 1 = 19050 objects, under the limit of 20000. A 20th row would
    // bring it to 20051.
    const cc::StagedScene scene = cc::buildScene(engine.core(), path);
    // 30 nested, 19 rows of 1 + 1000 cells, and P.
    EXPECT_EQ(engine.graph().objectCount(), 30u + 19u * 1001u + 1u);
    // The built scene is only staged and is not handed to the scene manager here, so the test
    // gives its objects back itself.
    engine.graph().discard(scene.roots);
}

}  // namespace
