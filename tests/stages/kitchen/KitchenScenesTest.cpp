/*
 * Loads the three real kitchen scene files one after another and looks at every object after a
 * single step.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneManager.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace {

class KitchenScenes : public frameTest::GameEngine, public testing::Test {};

// The dashed places of the bowls are drawn only at their steps, never from the start.
TEST_F(KitchenScenes, NoBowlPlaceShowsWhenAKitchenStarts) {
    for (const char* scene : {"kitchen1", "kitchen2", "kitchen3"}) {
        ASSERT_TRUE(
            engine.scenes().loadFileNow(std::string(CC_SOURCE_DIR) + "/scenes/" + scene + ".json"));
        engine.step();
        int places = 0;
        engine.graph().forEachObject([&](cc::GameObject& o) {
            const auto* picture = o.get<cc::SpriteRenderer>();
            // The places are recognised by their picture, so renaming an object does not matter.
            if (!picture || picture->sprite.name != "kitchen/spot") return;
            ++places;
            EXPECT_FALSE(picture->enabled() && o.activeInHierarchy()) << scene << ": " << o.name();
        });
        // The count guards the check above: without it, a renamed picture would match nothing and
        // the test would pass without looking at any place.
        EXPECT_EQ(places, std::string(scene) == "kitchen2" ? 0 : 1) << scene;
    }
}

}  // namespace
