#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneManager.hpp"
#include "platform/render/anim/Animator.hpp"
#include "stages/house/S3_DragScript.hpp"
#include "stages/house/S3_MakingHouse.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace {

using game::S3_MakingHouse;

class HouseScene : public frameTest::GameEngine, public testing::Test {
protected:
    void load() {
        ASSERT_TRUE(engine.scenes().loadFileNow(std::string(CC_SOURCE_DIR) + "/scenes/house.json"));
        frames(2);
    }
    cc::Vec3 at(const std::string& name) { return engine.find(name).position(); }
    void place(const std::string& item, const std::string& spot) {
        press(at(item));
        moveTo(at(spot));
        release();
    }
    // The three things the board is made of, fetched from behind their doors.
    void fetchTheThree() {
        tap(at("Cupboard2"));
        place("Obj2", "ShadowObj2");
        tap(at("Cupboard4"));
        place("Obj3", "ShadowObj3");
        tap(at("DoorBtn1"));
        place("Obj1", "ShadowObj1");
    }
};

// A second visit plays from the first step again, whatever the first left.
TEST_F(HouseScene, AReloadStartsFromTheFirstStep) {
    load();
    fetchTheThree();
    frames(60);
    ASSERT_EQ(S3_MakingHouse::ObjectCount, 3);
    ASSERT_TRUE(S3_MakingHouse::ObjectOnTable);

    load();
    EXPECT_EQ(S3_MakingHouse::ObjectCount, 0);
    EXPECT_EQ(S3_MakingHouse::HandIndCount, 0);
    EXPECT_FALSE(S3_MakingHouse::ObjectOnTable);
    EXPECT_EQ(engine.graph().find("Board"), nullptr);
    EXPECT_NE(engine.find("Obj1").get<game::S3_DragScript>(), nullptr);
    tap(at("DoorBtn1"));
    place("Obj1", "ShadowObj1");
    EXPECT_EQ(S3_MakingHouse::ObjectCount, 1);
    for (const auto& line : engine.log().lines()) EXPECT_FALSE(line.error) << line.text;
}

// The board's drag comes 0.35 s before its first hint: a board let go at once is
// home again first and asks for the hint of step 0, which the scene has.
TEST_F(HouseScene, ABoardLetGoBeforeItsFirstHintLogsNoError) {
    load();
    fetchTheThree();
    cc::GameObject* board = nullptr;
    for (int i = 0; i < 120 && !(board && board->get<game::S3_DragScript>()); ++i) {
        frames(1);
        board = engine.graph().find("Board");
    }
    ASSERT_TRUE(board && board->get<game::S3_DragScript>());
    press(at("Board"));
    release();
    frames(60);
    for (const auto& line : engine.log().lines()) EXPECT_FALSE(line.error) << line.text;
    EXPECT_EQ(engine.find("HandIndication").component<cc::Animator>().currentState(),
              "S3 Hand Anim1");
}

}  // namespace
