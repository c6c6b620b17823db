/*
 * Checks callbacks that wait for a scene to load, by loading empty scenes by hand and comparing
 * what ran. A test registers callbacks on the app, triggers loads through the scene manager, and
 * the callbacks write into a list or a local that the assertions read. Loading again after the
 * first assertion shows that a callback which has run is not kept.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/App.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"

namespace {

class AfterFirstSceneLoadTest : public ::testing::Test {
protected:
    AfterFirstSceneLoadTest() { engine.log().setEcho(false); }

    // Declared before the engine, so it is destroyed after it: the callbacks the engine holds
    // write into this list through the captured fixture.
    std::vector<std::string> ran;
    cc::Engine engine;
};

TEST_F(AfterFirstSceneLoadTest, WaitsForTheFirstLoadThenRunsEachOnceInOrder) {
    engine.app().runAfterFirstSceneLoad([this] { ran.push_back("a"); });
    engine.app().runAfterFirstSceneLoad([this] { ran.push_back("b"); });
    // A frame without a loaded scene must not release the waiting callbacks.
    engine.step();
    EXPECT_TRUE(ran.empty());

    engine.scenes().loadEmpty("Splash");
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    engine.scenes().loadEmpty("Menu");
    // Loading the same name twice in a row is still not a reason to run them again.
    engine.scenes().loadEmpty("Menu");
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
}

TEST_F(AfterFirstSceneLoadTest, RunsAtOnceWhenASceneHasLoadedAlready) {
    engine.scenes().loadEmpty("Test");
    engine.app().runAfterFirstSceneLoad([this] { ran.push_back("now"); });
    EXPECT_EQ(ran, std::vector<std::string>{"now"});
    engine.scenes().loadEmpty("Test");
    EXPECT_EQ(ran, std::vector<std::string>{"now"});
}

TEST_F(AfterFirstSceneLoadTest, SeesTheSceneThatLoaded) {
    std::string scene;
    // The name is read inside the callback, so this fails if callbacks run before the new scene
    // has become the active one.
    engine.app().runAfterFirstSceneLoad([&] { scene = engine.scenes().activeSceneName(); });
    engine.scenes().loadEmpty("Test");
    EXPECT_EQ(scene, "Test");
}

TEST_F(AfterFirstSceneLoadTest, OneRegisteredFromInsideAnotherRunsOnceAtOnce) {
    engine.app().runAfterFirstSceneLoad([this] {
        ran.push_back("outer");
        engine.app().runAfterFirstSceneLoad([this] { ran.push_back("inner"); });
    });
    engine.scenes().loadEmpty("Test");
    // A second load would expose a nested registration that was left waiting or run twice.
    engine.scenes().loadEmpty("Test");
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(AfterFirstSceneLoadTest, AFailingOperationIsLoggedAndTheNextStillRuns) {
    engine.app().runAfterFirstSceneLoad([] { throw std::runtime_error("no ads"); });
    engine.app().runAfterFirstSceneLoad([this] { ran.push_back("next"); });
    engine.scenes().loadEmpty("Test");
    EXPECT_EQ(ran, std::vector<std::string>{"next"});
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_TRUE(engine.log().contains("runAfterFirstSceneLoad: no ads"));
}

TEST_F(AfterFirstSceneLoadTest, OtherSceneLoadedListenersAreUntouched) {
    int loads = 0;
    engine.scenes().sceneLoaded().subscribe([&](const cc::SceneInfo&) { ++loads; });
    engine.app().runAfterFirstSceneLoad([this] { ran.push_back("once"); });
    engine.scenes().loadEmpty("A");
    engine.scenes().loadEmpty("B");
    // The listener counts both loads, while the one-shot callback beside it is gone after scene
    // "A".
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(ran.size(), 1u);
}

}  // namespace
