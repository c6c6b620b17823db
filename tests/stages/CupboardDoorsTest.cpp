#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/audio/Audio.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/core/Names.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/render/anim/Animator.hpp"
#include "stages/decor/S4_DecorSceen.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace {

// A scene whose cupboard door 3 opens over door 2: hinged at its left edge,
// its leaf turns over to lie in front of door 2's right end.
struct DoorCase {
    const char* scene;
    std::function<void(cc::Engine&)> doorsTappable = {};
};

class CupboardDoors : public frameTest::GameEngine, public testing::Test {
protected:
    void load(const DoorCase& c) {
        ASSERT_TRUE(engine.scenes().loadFileNow(std::string(CC_SOURCE_DIR) + "/scenes/" + c.scene +
                                                ".json"));
        engine.step();
        if (c.doorsTappable) c.doorsTappable(engine);
        m_soundsBefore = engine.audio().silent()->playCount("door");
    }
    [[nodiscard]] cc::Vec3 at(const std::string& name) { return engine.find(name).position(); }
    [[nodiscard]] bool isOpen(int door) {
        return engine.find(cc::numbered("DoorBtn", door))
            .component<cc::Animator>()
            .getBool("IsOpen");
    }
    // Since the scene was loaded.
    [[nodiscard]] int doorSounds() {
        return engine.audio().silent()->playCount("door") - m_soundsBefore;
    }

private:
    int m_soundsBefore = 0;
};

const DoorCase kScenes[] = {
    {"kitchen1"},
    {"house"},
    {"decor",
     [](cc::Engine& e) { e.find("DecoreSceen").component<game::S4_DecorSceen>().NoBtn(); }},
};

TEST_F(CupboardDoors, ATapOnAnOpenDoorOverItsNeighbourPlaysNothingAndChangesNothing) {
    for (const DoorCase& c : kScenes) {
        SCOPED_TRACE(c.scene);
        load(c);
        tap(at("Cupboard3"));
        seconds(0.5);  // swung open
        ASSERT_TRUE(isOpen(3));
        ASSERT_EQ(doorSounds(), 1);

        tap(at("DoorBtn3") - cc::Vec3{0.4f, 0, 0});  // on the open leaf, over door 2
        EXPECT_EQ(doorSounds(), 1);
        EXPECT_TRUE(isOpen(3));
        EXPECT_FALSE(isOpen(2));

        tap(at("Cupboard2"));  // door 2 where nothing lies over it
        EXPECT_EQ(doorSounds(), 2);
        EXPECT_TRUE(isOpen(2));
        EXPECT_FALSE(isOpen(3));
    }
}

}  // namespace
