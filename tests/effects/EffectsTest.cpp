/*
 * Runs the looping effects and the background music in an engine that the tests advance
 * themselves, and checks what they leave on their objects. The motion tests compare the transform
 * at half and whole seconds, or frame by frame, so they depend on the effects' timing as well as
 * on their reach. The music test loads scenes from the build list and follows one object through
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/BgSoundController.hpp"
#include "effects/ButtonEffect1.hpp"
#include "effects/DownArrowEffect.hpp"
#include "effects/ScaleEffect.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/render/anim/Animator.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace {

// Compares each axis by itself, so a failure names the one that is off.
void expectNear(cc::Vec3 actual, cc::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// GoogleTest builds a new fixture for each test, so no object or scene carries over.
class Effects : public frameTest::GameEngine, public testing::Test {};

TEST_F(Effects, ScalePulsesToXPlusPointFifteenOnBothAxesAndFlatZ) {
    cc::GameObject& o = engine.graph().create("Pulse");
    // Unequal scales show that the peak of both axes comes from x: 2 + 0.15 = 2.15, where y alone
    // would give 1.15. After a whole second the old scale is back, z included, and the next half
    // shows the pulse repeating.
    o.setLocalScale({2, 1, 1});
    o.add<game::ScaleEffect>();
    engine.run(0.5);
    expectNear(o.localScale(), {2.15f, 2.15f, 0});
    engine.run(0.5);
    expectNear(o.localScale(), {2, 1, 1});
    engine.run(0.5);
    expectNear(o.localScale(), {2.15f, 2.15f, 0});
}

TEST_F(Effects, ArrowBobsDownAndBackFlatOnZ) {
    cc::GameObject& o = engine.graph().create("Arrow");
    o.setPosition({3, 4, -1});
    o.add<game::DownArrowEffect>();
    engine.run(0.5);
    // Halfway, y has dropped by 0.2 from 4 and z is 0; the full second restores both.
    expectNear(o.position(), {3, 3.8f, 0});
    engine.run(0.5);
    expectNear(o.position(), {3, 4, -1});
    engine.run(0.5);
    expectNear(o.position(), {3, 3.8f, 0});
}

TEST_F(Effects, WobbleSwitchesTheAnimatorOffAndSwingsFiveDegreesEachWay) {
    cc::GameObject& o = engine.graph().create("mold1");
    o.add<cc::Animator>();
    o.add<game::ButtonEffect1>();
    EXPECT_FALSE(o.component<cc::Animator>().enabled());
    EXPECT_NEAR(o.rotation(), 5, 1e-4f);
    // Each starts at the opposite end, so only a real swing can satisfy the checks after the loop.
    float lowest = 5, highest = -5;
    for (int frame = 0; frame < 120; ++frame) {
        engine.step();
        // Brought into a signed range first: an angle of 355 degrees has to count as -5 for these
        // bounds.
        const float a = cc::normalizeAngle(o.rotation());
        ASSERT_GE(a, -5.001f);
        ASSERT_LE(a, 5.001f);
        // The wobble begins at +5, which would pass the check by itself, so the first 14 frames
        // are left out.
        if (frame >= 14) highest = std::max(highest, a);
        lowest = std::min(lowest, a);
    }
    EXPECT_LT(lowest, -4.5f);
    EXPECT_GT(highest, 4.5f) << "it comes back";
}

TEST_F(Effects, WobbleWithoutAnAnimatorStillStarts) {
    cc::GameObject& o = engine.graph().create("mold2");
    o.add<game::ButtonEffect1>();
    engine.run(0.2);
    // Below 0 after 0.2 seconds means that it has swung through the middle from its start at +5.
    EXPECT_LT(cc::normalizeAngle(o.rotation()), 0);
}

TEST_F(Effects, OneMusicObjectAcrossLoadsAndTheMusicIsNotRestarted) {
    useBuildList();
    ASSERT_TRUE(engine.scenes().loadNow("Music"));
    engine.step();
    cc::GameObject* first = engine.graph().find("BgMusic");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(game::BgSoundController::Instance(), first->get<game::BgSoundController>());

    ASSERT_TRUE(engine.scenes().loadNow("Three"));
    ASSERT_TRUE(engine.scenes().loadNow("Music"));
    engine.step();
    const auto all = engine.graph().findAll("BgMusic");
    ASSERT_EQ(all.size(), 1u);
    // The same pointer as before both loads: the first object survived, rather than a new one
    // taking its place. A play count of 1 shows that its music ran on.
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(engine.audio().silent()->playCount("music"), 1);
}

}  // namespace
