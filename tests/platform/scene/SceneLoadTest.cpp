/*
 * Checks the order in which loading a scene destroys, wakes, enables, announces and starts
 * objects, by comparing lines of the engine's log. The fixture fills the build list and subscribes
 * to the loaded notification, which it writes to the same log, so that the notification has a
 * place among the lifecycle lines. A test notes the log's size, acts, and compares what was added.
 * Loads take place inside the call through loadNow, loadFileNow, loadStart and startAt, while load
 * only files a request that step carries out. The last test makes an engine and a build list per
 * case instead of using the fixture.
 */
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/SceneLoader.hpp"
#include "platform/core/SceneManager.hpp"
#include "tests/platform/scene/SceneTestTypes.hpp"

namespace {

using sceneTest::fixture;

// googletest builds a new fixture for each test, so each starts with an empty scene history and
// its own engine.
class SceneLoad : public testing::Test {
protected:
    // The build list has to be read before a test loads by name or index, since both are looked up
    // in it.
    SceneLoad() {
        engine.log().setEcho(false);
        engine.scenes().loadBuildList(fixture("build.json"));
        // The callback keeps a pointer to the fixture. That holds because the engine it is
        // registered with is a member of the same object.
        engine.scenes().sceneLoaded().subscribe(
            [this](const cc::SceneInfo& s) { engine.log().info("loaded " + s.name); });
    }
    // Takes a size noted earlier as the index of the first new line. If nothing was logged since,
    // the loop does not run and the result is empty. The index is meaningful only while the log is
    // not cleared in between.
    std::vector<std::string> linesSince(std::size_t from) const {
        std::vector<std::string> out;
        const auto lines = engine.log().lines();
        for (std::size_t i = from; i < lines.size(); ++i) out.push_back(lines[i].text);
        return out;
    }

    // Mutable lets the const helper above reach the log through the engine.
    mutable cc::Engine engine{sceneTest::registerTypes};
};

// Pins the phases of one load: each object is enabled right after its own awake, the notification
// waits for all of them, and no start runs before it.
TEST_F(SceneLoad, AwakeAndEnableForAllThenTheNotificationThenStartInHierarchyOrder) {
    // Noted before the load, because the first lines appear while the call is still running.
    const std::size_t from = engine.log().size();
    ASSERT_TRUE(engine.scenes().loadFileNow(fixture("lifecycle.json")));
    // D is inactive: it is neither awoken nor started.
    const std::vector<std::string> expected = {
        "awake A",  "enable A",         "awake B", "enable B", "awake C", "enable C", "awake E",
        "enable E", "loaded Lifecycle", "start A", "start B",  "start C", "start E"};
    // The starts are already in the log although step was not called, so the load itself runs
    // them.
    EXPECT_EQ(linesSince(from), expected);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Lifecycle");
}

// Persistence is set on a root and holds for its children too, but only the root is listed.
TEST_F(SceneLoad, PersistentRootsSurviveTheNextLoad) {
    ASSERT_TRUE(engine.scenes().loadNow("First"));
    // The pointer is kept across the second load to tell a surviving object from a new one of the
    // same name.
    cc::GameObject* keeper = engine.graph().find("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_TRUE(keeper->persistent());
    EXPECT_TRUE(keeper->child(0).persistent());
    ASSERT_EQ(engine.graph().persistentRoots().size(), 1u);
    EXPECT_EQ(engine.graph().persistentRoots()[0], keeper);

    const std::size_t from = engine.log().size();
    ASSERT_TRUE(engine.scenes().loadNow("Second"));
    // Comparing addresses proves that the object was kept and not built again.
    EXPECT_EQ(engine.graph().find("Keeper"), keeper);
    EXPECT_NE(engine.graph().find("Pocket"), nullptr);
    // The old scene's own object is gone as soon as the call returns, without a frame in between.
    EXPECT_EQ(engine.graph().find("Scenery"), nullptr);
    // The survivors are not woken a second time.
    const std::vector<std::string> expected = {"destroy Scenery", "awake Field", "enable Field",
                                               "loaded Second", "start Field"};
    // The old object is destroyed before the first new one awakes, so the two scenes' own objects
    // do not overlap in the lifecycle.
    EXPECT_EQ(linesSince(from), expected);
}

// The start scene and the build list are separate: loadStart gives the index -1, while the list
// counts from zero, with First at 0 and Second at 1.
TEST_F(SceneLoad, StartSceneAndLoadsByNameAndIndex) {
    ASSERT_TRUE(engine.scenes().loadStart());
    EXPECT_EQ(engine.scenes().activeSceneName(), "Splash");
    EXPECT_EQ(engine.scenes().activeBuildIndex(), -1) << "the start scene is outside the list";
    EXPECT_EQ(engine.scenes().buildCount(), 3);
    EXPECT_EQ(engine.scenes().indexOf("Second"), 1);

    ASSERT_TRUE(engine.scenes().loadNow(1));
    EXPECT_EQ(engine.scenes().activeSceneName(), "Second");
    EXPECT_EQ(engine.scenes().activeBuildIndex(), 1);
    ASSERT_TRUE(engine.scenes().loadNow("First"));
    EXPECT_EQ(engine.scenes().activeBuildIndex(), 0);
    EXPECT_EQ(engine.graph().find("Logo"), nullptr);
}

// A target that cannot be resolved and a scene that cannot be built look alike to the caller:
// false, one error line, and the old scene still active.
TEST_F(SceneLoad, UnknownTargetsAreOneErrorAndChangeNothing) {
    ASSERT_TRUE(engine.scenes().loadNow("Second"));
    struct Case {
        const char* label;
        // Wrapped in a function so that the load runs inside the loop, after the counts for that
        // case have been taken.
        std::function<bool()> load;
        std::string error;
    };
    // The list has 3 entries, so 7 is past its end. -1 is refused as well, although
    // activeBuildIndex returns it for a scene outside the list.
    const Case cases[] = {
        {"index", [&] { return engine.scenes().loadNow(7); },
         "no scene at build index 7 (the build list has 3)"},
        {"negative", [&] { return engine.scenes().loadNow(-1); },
         "no scene at build index -1 (the build list has 3)"},
        {"name", [&] { return engine.scenes().loadNow("Nowhere"); },
         "no scene named \"Nowhere\" in the build list"},
        {"broken", [&] { return engine.scenes().loadNow("Broken"); },
         fixture("broken.json") + ": objects/Late/Probe: unknown field \"cuont\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Taken anew per case, since every case adds an error line to the same log.
        const std::size_t from = engine.log().size();
        const std::size_t objects = engine.graph().objectCount();
        EXPECT_FALSE(c.load());
        const auto lines = engine.log().lines();
        ASSERT_EQ(lines.size(), from + 1);
        EXPECT_TRUE(lines.back().error);
        EXPECT_EQ(lines.back().text, c.error);
        EXPECT_EQ(engine.graph().objectCount(), objects);
        EXPECT_EQ(engine.scenes().activeSceneName(), "Second");
        EXPECT_NE(engine.graph().find("Field"), nullptr);
    }
}

// A load asked for during the frame happens at its end: the rest of the
// frame still runs in the old scene.
TEST_F(SceneLoad, RequestedLoadsHappenAtTheEndOfTheFrame) {
    struct Case {
        const char* label;
        std::function<void()> request;
        const char* scene;
    };
    const Case cases[] = {
        {"by name", [&] { engine.scenes().load("First"); }, "First"},
        {"by index", [&] { engine.scenes().load(1); }, "Second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Loading the start scene again gives the second case the same beginning as the first and
        // clears away what the first left.
        ASSERT_TRUE(engine.scenes().loadStart());
        auto& switcher = engine.graph().create("Switch").add<sceneTest::Switch>();
        // The request is handed to a component so that it is made from within the frame and not
        // from the test.
        switcher.request = c.request;
        engine.graph().create("Watcher").add<sceneTest::Watcher>();
        // Noted after the start scene is up, otherwise its lifecycle lines would come first and
        // lines[0] would not be the update.
        const std::size_t from = engine.log().size();

        engine.step();

        const auto lines = linesSince(from);
        // At least the update and the notification are needed, and the check keeps lines[0] in
        // range.
        ASSERT_GE(lines.size(), 2u);
        // The update still names Splash; a load carried out at the moment of the request could not
        // give this line.
        EXPECT_EQ(lines[0], "update Watcher in Splash");
        // Searched for, not expected at a fixed index, because the new scene's own lifecycle lines
        // surround it.
        const auto loaded = std::find(lines.begin(), lines.end(), std::string("loaded ") + c.scene);
        EXPECT_NE(loaded, lines.end());
        EXPECT_EQ(engine.scenes().activeSceneName(), c.scene);
        // Objects created by code belong to the scene that was active and go with it, like those
        // read from its file.
        EXPECT_EQ(engine.graph().find("Watcher"), nullptr);
        EXPECT_EQ(engine.graph().find("Logo"), nullptr);
    }
}

// A run that starts at a scene of the build list loads the services scene
// first: what it makes persistent stays, the rest goes with it.
TEST_F(SceneLoad, StartingPastTheStartSceneLoadsTheServicesFirst) {
    // One startAt call runs two complete loads, so the lines of both follow from here.
    const std::size_t from = engine.log().size();
    ASSERT_TRUE(engine.scenes().startAt(1));
    // Persistent objects start after the scene's own.
    const std::vector<std::string> expected = {"awake Service",  "enable Service",  "awake Starter",
                                               "enable Starter", "loaded Services", "start Starter",
                                               "start Service",  "destroy Starter", "awake Field",
                                               "enable Field",   "loaded Second",   "start Field"};
    EXPECT_EQ(linesSince(from), expected);
    EXPECT_NE(engine.graph().find("Service"), nullptr);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Second");
    // The index is that of the scene asked for; loading the services first does not shift it.
    EXPECT_EQ(engine.scenes().activeBuildIndex(), 1);
}

// Only the scene asked for: where it is the start scene (which makes the
// services itself), where there are no services, and where their scene is
// broken (one error line).
TEST(SceneStartAt, WithoutServicesToLoadOnlyTheSceneStarts) {
    // The build list is JSON text, and errors holds the error lines expected in order, empty where
    // none may appear.
    struct Case {
        const char* label;
        std::string buildList;
        std::vector<std::string> errors;
    };
    const std::string splash = fixture("splash.json"), second = fixture("second.json");
    // The raw strings are closed and reopened around each path to splice it in as the value of
    // "file". In the first case the start scene and entry 0 share their name and file, which is
    // what makes startAt skip the services.
    const Case cases[] = {
        {"the start scene",
         R"({"start": {"name": "Splash", "file": ")" + splash + R"("},
             "services": {"name": "Services", "file": ")" +
             fixture("services.json") + R"("},
             "scenes": [{"name": "Splash", "file": ")" +
             splash + R"("}]})",
         {}},
        {"no services", R"({"scenes": [{"name": "Splash", "file": ")" + splash + R"("}]})", {}},
        {"broken services",
         R"({"services": {"name": "Services", "file": ")" + fixture("broken.json") + R"("},
             "scenes": [{"name": "Splash", "file": ")" +
             splash + R"("}]})",
         {fixture("broken.json") + ": objects/Late/Probe: unknown field \"cuont\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new engine per case gives an empty log, so the errors gathered below belong to this
        // case alone.
        cc::Engine engine(sceneTest::registerTypes);
        engine.log().setEcho(false);
        const std::string path = testing::TempDir() + "start-at-build.json";
        // The same file is overwritten each time. The temporary stream closes it before the list
        // is read.
        std::ofstream(path) << c.buildList;
        engine.scenes().loadBuildList(path);
        // True even with broken services: their failure is logged and the scene asked for still
        // loads.
        EXPECT_TRUE(engine.scenes().startAt(0));
        std::vector<std::string> errors;
        // Only error lines are gathered, since the log also holds lifecycle lines.
        for (const auto& line : engine.log().lines())
            if (line.error) errors.push_back(line.text);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(engine.graph().find("Service"), nullptr);
        EXPECT_NE(engine.graph().find("Logo"), nullptr);
        // Entry 0 is active by its index here, also when it is the start scene too.
        EXPECT_EQ(engine.scenes().activeBuildIndex(), 0);
    }
}

}  // namespace
