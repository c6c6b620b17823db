/*
 * Builds scenes that use prefab files and checks the objects that come out, or the errors when a
 * use or a file is wrong. The fixture writes a set of good and faulty prefabs into a folder, and
 * scene() wraps a list of objects into a scene file beside them. A test passes that path to
 * buildScene, which either returns staged roots, given back through the graph's discard, or throws
 * a SceneError holding a list of messages.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.hpp"
#include "platform/core/SceneGraph.hpp"
#include "platform/core/SceneLoader.hpp"
#include "tests/platform/scene/SceneTestTypes.hpp"

namespace {

namespace fs = std::filesystem;

// A folder of scene and prefab files, gone with the test.
class Prefabs : public testing::Test {
protected:
    Prefabs() {
        fs::create_directories(dir / "parts");
        // A folder whose name ends in .json passes the check on the name, so the case that uses it
        // reaches the "no prefab file" error instead.
        fs::create_directories(dir / "folder.json");
        // The target is an object that this file lacks: it resolves only when the scene using the
        // prefab has a Stage.
        write("service.json", R"({"objects": [
            {"name": "Service", "persistent": true,
             "components": [{"type": "Probe", "target": "Stage"}]}]})");
        write("parts/shelf.json", R"({"objects": [{"name": "Shelf"}, {"name": "Jar"}]})");
        // This file and the next are wrong in one way only: service.json is a good prefab and
        // scene() defines the template "item", so the errors come from the rules against nesting
        // and templates, not from something that cannot be found.
        write("nested.json", R"({"objects": [{"prefab": "service.json"}]})");
        write("templated.json", R"({"objects": [{"template": "item"}]})");
        // The stray comma is the 14th character, the column the expected error names.
        write("bad.json", "{\"objects\": [,]}");
        write("scene-like.json", R"({"name": "S", "objects": []})");
        write("broken.json",
              R"({"objects": [{"name": "A", "components": [{"type": "Probe", "Barr": 1}]}]})");
        engine.log().setEcho(false);
    }
    ~Prefabs() override { fs::remove_all(dir); }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
    }
    // Every call overwrites the same scene.json, so a path returned earlier then leads to the
    // newer scene: build one before writing the next. The stream is a temporary that closes at the
    // end of its statement, so the text is on disk before the path is returned.
    [[nodiscard]] std::string scene(const std::string& objects) const {
        const std::string path = (dir / "scene.json").string();
        std::ofstream(path)
            << R"({"name": "X", "templates": {"item": {"name": "Item"}}, "objects": )" << objects
            << "}";
        return path;
    }
    static std::vector<std::string> names(const std::vector<cc::GameObject*>& objects) {
        std::vector<std::string> out;
        for (const cc::GameObject* o : objects) out.push_back(o->name());
        return out;
    }

    // The process id keeps test processes that run at the same time out of each other's folders.
    // Within one process the tests run in turn, and each makes the folder anew.
    const fs::path dir = fs::path(testing::TempDir()) / ("cc-prefabs-" + std::to_string(getpid()));
    cc::Engine engine{sceneTest::registerTypes};
};

// A prefab's objects stand where it is used, among the roots or the
// children, as if written there: references cross in both directions and a
// persistent root stays persistent.
TEST_F(Prefabs, ObjectsAreBuiltWhereTheyAreUsed) {
    const std::string path = scene(R"([
        {"name": "Stage", "components": [{"type": "Probe", "target": "Jar"}]},
        {"prefab": "service.json"},
        {"name": "Kitchen", "children": [{"name": "Door"}, {"prefab": "parts/shelf.json"}]}])");
    const cc::StagedScene staged = cc::buildScene(engine.core(), path);
    EXPECT_EQ(names(staged.roots), (std::vector<std::string>{"Stage", "Service", "Kitchen"}));
    EXPECT_EQ(names(staged.roots[2]->children()),
              (std::vector<std::string>{"Door", "Shelf", "Jar"}));
    EXPECT_TRUE(staged.roots[1]->persistent());
    EXPECT_EQ(staged.roots[1]->component<sceneTest::Probe>().target.get(), staged.roots[0]);
    // Kitchen's children are Door at 0, then Shelf and Jar from the prefab at 1 and 2, so child(2)
    // is the Jar that Stage, written before it, refers to.
    EXPECT_EQ(staged.roots[0]->component<sceneTest::Probe>().target.get(),
              &staged.roots[2]->child(2));
    engine.graph().discard(staged.roots);
}

TEST_F(Prefabs, OneFileUsedTwiceMakesTwoCopies) {
    const std::string path =
        scene(R"([{"prefab": "parts/shelf.json"}, {"prefab": "parts/shelf.json"}])");
    const cc::StagedScene staged = cc::buildScene(engine.core(), path);
    // Each use adds both of the file's objects, in the order of the uses, and equal names are no
    // error.
    EXPECT_EQ(names(staged.roots), (std::vector<std::string>{"Shelf", "Jar", "Shelf", "Jar"}));
    engine.graph().discard(staged.roots);
}

TEST_F(Prefabs, ProblemsNameTheUseAndTheFileAndBuildNothing) {
    struct Case {
        const char* objects;
        std::string error;  // after "<scene file>: "
    };
    const std::string d = dir.string() + "/";
    // Shared by the cases that break the rule on the path itself: a step up to the parent folder,
    // an absolute path, another extension and a value that is no string.
    const std::string plain =
        "field \"prefab\": expected a .json file in the scene's folder or "
        "below it, got ";
    const Case cases[] = {
        {R"([{"prefab": "none.json"}])",
         "objects/(prefab none.json): no prefab file " + d + "none.json"},
        {R"([{"prefab": "folder.json"}])",
         "objects/(prefab folder.json): no prefab file " + d + "folder.json"},
        {R"([{"prefab": "../service.json"}])",
         "objects/(prefab ../service.json): " + plain + "\"../service.json\""},
        {R"([{"prefab": "/etc/service.json"}])",
         "objects/(prefab /etc/service.json): " + plain + "\"/etc/service.json\""},
        {R"([{"prefab": "service.txt"}])",
         "objects/(prefab service.txt): " + plain + "\"service.txt\""},
        {R"([{"prefab": 5}])", "objects/(prefab 5): " + plain + "5"},
        {R"([{"prefab": "service.json", "position": [1, 2]}])",
         "objects/(prefab service.json): unknown field \"position\" (a prefab use has only "
         "\"prefab\")"},
        {R"([{"prefab": "nested.json"}])",
         "objects/(prefab nested.json)/(prefab service.json): a prefab cannot use another prefab"},
        {R"([{"prefab": "templated.json"}])",
         "objects/(prefab templated.json)/(template item): a prefab's objects cannot use "
         "templates"},
        {R"([{"prefab": "bad.json"}])", "objects/(prefab bad.json): " + d +
                                            "bad.json: not valid JSON: parse error at line 1, "
                                            "column 14"},
        {R"([{"prefab": "scene-like.json"}])",
         "objects/(prefab scene-like.json): " + d +
             "scene-like.json: unknown field \"name\" (a prefab has \"objects\")"},
        {R"([{"prefab": "broken.json"}])",
         "objects/(prefab broken.json)/A/Probe: unknown field \"Barr\""},
    };
    for (const Case& c : cases) {
        const std::string path = scene(c.objects);
        // Taken anew for each case, so that objects left by a failed build show up against the
        // case that left them.
        const std::size_t before = engine.graph().objectCount();
        try {
            (void)cc::buildScene(engine.core(), path);
            // Unlike FAIL, this does not return from the test, so the remaining cases still run.
            ADD_FAILURE() << c.objects << ": the scene loaded";
        } catch (const cc::SceneError& e) {
            // An ASSERT leaves the test here, which keeps front() below from being called on an
            // empty list.
            ASSERT_FALSE(e.errors().empty());
            const std::string expected = path + ": " + c.error;
            EXPECT_EQ(e.errors().front().substr(0, expected.size()), expected) << e.what();
        }
        EXPECT_EQ(engine.graph().objectCount(), before) << c.objects;
    }
}

// A broken prefab used many times is read and reported once.
TEST_F(Prefabs, AFileThatFailsIsReportedOnce) {
    const std::string path = scene(R"([{"prefab": "bad.json"}, {"prefab": "bad.json"}])");
    try {
        (void)cc::buildScene(engine.core(), path);
        FAIL() << "the scene loaded";
    } catch (const cc::SceneError& e) {
        EXPECT_EQ(e.errors().size(), 1u) << e.what();
    }
}

// What a scene reads of its prefabs is bounded like a scene file: one file
// is read once however it is spelt, and different files together stay
// within a scene file's size.
TEST_F(Prefabs, ThePrefabsOfOneSceneTogetherAreNoLargerThanAFile) {
    // Spaces between brackets are valid JSON, so each file is a good prefab with no objects. With
    // 15 other characters it holds 3145743 bytes, under the limit of 4194304, while two such files
    // hold 6291486.
    const std::string padding(3 * 1024 * 1024, ' ');
    write("big.json", R"({"objects": [)" + padding + "]}");
    write("bigger.json", R"({"objects": [)" + padding + "]}");
    // Both spellings lead to one file; counted twice, it would go over the limit and this build
    // would throw. The roots are empty, so there is nothing to discard.
    const cc::StagedScene once = cc::buildScene(
        engine.core(), scene(R"([{"prefab": "big.json"}, {"prefab": "./big.json"}])"));
    EXPECT_TRUE(once.roots.empty());
    const std::string path = scene(R"([{"prefab": "big.json"}, {"prefab": "bigger.json"}])");
    try {
        (void)cc::buildScene(engine.core(), path);
        FAIL() << "the scene loaded";
    } catch (const cc::SceneError& e) {
        // The first file fits by itself, so the error falls on the second use. The whole message
        // is compared, so a further error in it would fail the test.
        EXPECT_EQ(std::string(e.what()),
                  path + ": objects/(prefab bigger.json): " + (dir / "bigger.json").string() +
                      ": the prefab files of one scene hold more than "
                      "4194304 bytes together");
    }
}

}  // namespace
