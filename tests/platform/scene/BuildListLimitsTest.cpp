/*
 * Feeds the scene manager broken build lists and checks both the error and what is left
 * afterwards. Each case first loads a good list, then writes its own text to a temporary file and
 * loads that, expecting a SceneError that starts with the path and the case's error. The scene
 * count must then be unchanged and the start scene must still load.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/SceneLoader.hpp"
#include "platform/core/SceneManager.hpp"
#include "tests/platform/scene/SceneTestTypes.hpp"

// A broken build list is one error naming the file and the place, and the
// build list read before stays.
namespace {

using sceneTest::fixture;

struct BuildListCase {
    // Becomes the test's name and part of its file name, so it must be unique and hold only
    // letters, digits or underscores.
    const char* label;
    std::string text;
    std::string error;  // after "<file>: "
};

void PrintTo(const BuildListCase& c, std::ostream* os) {
    *os << c.label;
}

std::string manyScenes(int n) {
    std::string list;
    for (int i = 0; i < n; ++i)
        list += std::string(i ? ", " : "") + R"({"name": "S", "file": "s.json"})";
    return R"({"scenes": [)" + list + "]}";
}

// 1e999 is past the largest double, about 1.8e308. In NotJson the closing brace is the 13th
// character, hence column 13.
const BuildListCase kBuildListCases[] = {
    {"NumberBeyondADouble", R"({"scenes": [{"name": "A", "file": "a.json", "x": 1e999}]})",
     "scenes/0/x: number 1e999 is out of range"},
    {"NotJson", R"({"scenes": [})", "not valid JSON: parse error at line 1, column 13"},
    {"DuplicateKey", R"({"scenes": [{"name": "A", "name": "B", "file": "a.json"}]})",
     "scenes/0: duplicate key \"name\""},
    {"DuplicateTopKey", R"({"scenes": [], "scenes": []})", "duplicate key \"scenes\""},
    {"Deep", R"({"scenes": [)" + std::string(100000, '[') + std::string(100000, ']') + "]}",
     "scenes/0" +
         [] {
             // The outer object is level 1, the scenes array level 2 and scenes/0 level 3; 62
             // steps more reach level 65, the first one over the limit.
             std::string s;
             for (int i = 0; i < 62; ++i) s += "/0";
             return s;
         }() +
         ": nested deeper than 64 levels"},
    {"TooManyScenes", manyScenes(1001), "scenes: more than 1000 scenes"},
    {"BadStartAfterGoodScenes",
     R"({"scenes": [{"name": "A", "file": "a.json"}], "start": {"name": 3}})",
     "start: expected {\"name\": ..., \"file\": ...}"},
    {"BadServices", R"({"scenes": [{"name": "A", "file": "a.json"}], "services": "services.json"})",
     "services: expected {\"name\": ..., \"file\": ...}"},
};

class BuildListLimits : public testing::TestWithParam<BuildListCase> {};

TEST_P(BuildListLimits, OneErrorAndTheListBeforeStays) {
    cc::Engine engine(sceneTest::registerTypes);
    engine.log().setEcho(false);
    engine.scenes().loadBuildList(fixture("build.json"));
    const int count = engine.scenes().buildCount();
    const std::string path = testing::TempDir() + "buildlist_" + GetParam().label + ".json";
    std::ofstream(path) << GetParam().text;
    try {
        engine.scenes().loadBuildList(path);
        FAIL() << "the build list was taken";
    } catch (const cc::SceneError& e) {
        const std::string expected = path + ": " + GetParam().error;
        // Only the start is compared, so the parser may add its own detail after the place.
        EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected) << e.what();
    }
    EXPECT_EQ(engine.scenes().buildCount(), count);
    EXPECT_TRUE(engine.scenes().loadStart());
}

INSTANTIATE_TEST_SUITE_P(Kinds, BuildListLimits, testing::ValuesIn(kBuildListCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
