#include <gtest/gtest.h>

#include <string>

#include "frame/LiveDrags.hpp"
#include "frame/StageDrag.hpp"
#include "platform/core/Names.hpp"
#include "platform/physics/Collider.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace {

class LiveDrags : public frameTest::GameEngine, public testing::Test {};

// At each stage's start the monkey is told of every item a child can pick up,
// each piece with its own shadow as its place and never among its wrong
// places; an item whose collider is off is not one of them, and nothing is
// while the decoration's rate pop-up asks first.
TEST_F(LiveDrags, EachStageListsItsItemsWithTheirShadowsAsPlaces) {
    struct Case {
        const char* scene;
        const char* shadowStem;
        const char* firstItem;
    };
    const Case cases[] = {
        {"kitchen1", "Shadow", "PickObj1"},
        {"cutting", "ShadowObj", "Obj1"},
        {"house", "ShadowObj", "Obj1"},
        {"decor", "ShadowObj", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(engine.scenes().loadFileNow(std::string(CC_SOURCE_DIR) + "/scenes/" + c.scene +
                                                ".json"));
        seconds(2);
        int pieces = 0, listed = 0;
        bool firstListed = false;
        for (const cc::LiveDrag& d : game::liveDrags(engine)) {
            ASSERT_NE(d.object, nullptr);
            ++listed;
            firstListed = firstListed || (c.firstItem && d.object->name() == c.firstItem);
            const std::optional<int> n = d.object->component<game::StageDrag>().pieceNumber();
            if (!n) continue;
            ++pieces;
            const cc::Vec3 shadow = engine.find(cc::numbered(c.shadowStem, *n)).position();
            ASSERT_TRUE(d.place) << d.object->name();
            EXPECT_EQ(*d.place, shadow) << d.object->name();
            for (const cc::Vec3 wrong : d.otherPlaces) EXPECT_FALSE(wrong == shadow);
            EXPECT_EQ(d.grip, d.object->component<cc::Collider>().bounds()->center());
        }
        if (!c.firstItem) {
            EXPECT_EQ(listed, 0);
            continue;
        }
        EXPECT_GT(pieces, 0);
        EXPECT_TRUE(firstListed);
        engine.find(c.firstItem).component<cc::Collider>().setEnabled(false);
        int without = 0;
        for (const cc::LiveDrag& d : game::liveDrags(engine)) {
            EXPECT_NE(d.object->name(), c.firstItem);
            ++without;
        }
        EXPECT_EQ(without, listed - 1);
    }
}

}  // namespace
