/*
 * Checks what happens when a second copy of a single-instance component turns up after a scene
 * load. Service passes its static pointer to firstOneStays on awake and to leaveIfStayed on
 * destroy. The test then reads that pointer, the persistence flags and the object count.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/FirstOneStays.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"

namespace cc {
namespace {

class Service : public Component {
public:
    static constexpr std::string_view typeName = "Service";
    static inline Service* instance = nullptr;
    static void reflect(Reflect<Service>&) {}

protected:
    void awake() override { firstOneStays(instance, *this); }
    void onDestroy() override { leaveIfStayed(instance, *this); }
};

// A copy that arrives with a reloaded scene goes, its scene's root with it;
// the first stays across loads until its engine ends.
TEST(FirstOneStays, LaterCopiesGoAndLeaveTheirRootToTheScene) {
    // The pointer is static and outlives any engine, so the test starts from a known null.
    Service::instance = nullptr;
    {
        Engine engine([](TypeRegistry& r) { r.add<Service>(); });
        engine.log().setEcho(false);
        engine.scenes().loadEmpty("One");
        Service& first = engine.graph().create("Music").add<Service>();
        engine.scenes().loadEmpty("Two");
        GameObject& root = engine.graph().create("Level");
        GameObject& copy = engine.graph().create("Music", &root);
        copy.add<Service>();
        // The copy's removal is complete only after this step, so the count has to follow it.
        engine.step();
        EXPECT_EQ(Service::instance, &first);
        EXPECT_TRUE(first.object().persistent());
        EXPECT_FALSE(root.persistent());
        EXPECT_EQ(engine.graph().findAll("Music").size(), 1u);
    }
    // Ending the engine destroys the first Service, and its onDestroy must not leave the pointer
    // dangling.
    EXPECT_EQ(Service::instance, nullptr);
}

}  // namespace
}  // namespace cc
