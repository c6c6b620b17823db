/*
 * Checks where a looping tween stands after a given time, with loops that restart or go back and
 * forth, a delay, a zero duration, and frames that end inside a loop or pass several at once. The
 * curves are linear where a position between the ends is checked, so the expected x follows
 * directly from the time. The common rule is that no time is lost: what is left over at the end of
 * a delay or loop is played in what follows, and a finite tween stops at the end of its last loop.
 */
#include "tests/platform/tween/TweenTestSupport.hpp"

namespace cc::testing {
namespace {

// A count of -1 loops for ever and 0 plays once, like 1. expectedX is the position once seconds
// have passed.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    double seconds;  // of a linear 1 s move from x = 0 to 10
    float expectedX;
    bool completed;
};

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PlayHeadAfterTime) {
    const LoopCase& c = GetParam();
    GameObject& o = make("Cookie");
    bool completed = false;
    tweens.move(o, {10, 0, 0}, 1.0f).ease(Ease::Linear).loops(c.loops, c.type).onComplete([&] {
        completed = true;
    });
    engine.run(c.seconds);
    EXPECT_NEAR(o.position().x, c.expectedX, 1e-3f);
    EXPECT_EQ(completed, c.completed);
    // A tween is either running or completed, so the two answers must always be opposite.
    EXPECT_EQ(tweens.isTweening(o), !c.completed);
}

// Whole loops come off first and the rest gives the place. For YoyoComesBack, 1.25 s is one loop
// and a quarter of the way back: 10 - 2.5 = 7.5. InfiniteYoyo has 101 loops behind it, an odd
// number, so it is also going back. RestartEndsAtTheTarget must hold 10 at 2.0 s instead of
// wrapping to 0, while one frame earlier, at 119/60 s, it is at 9.8333 and not done.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoops,
    ::testing::Values(LoopCase{"OnceStopsAtTheEnd", 1, LoopType::Restart, 1.0, 10, true},
                      LoopCase{"ZeroLoopsPlaysOnce", 0, LoopType::Restart, 1.0, 10, true},
                      LoopCase{"RestartBeginsAgain", 2, LoopType::Restart, 1.25, 2.5f, false},
                      LoopCase{"RestartLastFrameNotDone", 2, LoopType::Restart, 119.0 / 60, 9.8333f,
                               false},
                      LoopCase{"RestartEndsAtTheTarget", 2, LoopType::Restart, 2.0, 10, true},
                      LoopCase{"YoyoComesBack", 2, LoopType::Yoyo, 1.25, 7.5f, false},
                      LoopCase{"YoyoEvenEndsAtTheStart", 2, LoopType::Yoyo, 2.0, 0, true},
                      LoopCase{"YoyoOddEndsAtTheTarget", 3, LoopType::Yoyo, 3.0, 10, true},
                      LoopCase{"InfiniteRestart", -1, LoopType::Restart, 100.25, 2.5f, false},
                      LoopCase{"InfiniteYoyo", -1, LoopType::Yoyo, 101.25, 7.5f, false}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

using TweenLoopTime = TweenFixture;

// 0.025 s loops against 1/60 s frames: every second frame crosses a loop
// boundary with time to spare, which must carry into the next loop.
TEST_F(TweenLoopTime, LeftoverTimeCarriesIntoTheNextLoop) {
    GameObject& restart = make("Restart");
    GameObject& yoyo = make("Yoyo");
    tweens.moveX(restart, 10, 0.025f).ease(Ease::Linear).loops(-1, LoopType::Restart);
    tweens.moveX(yoyo, 10, 0.025f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
    frames(1);
    // The first frame is 1/60 s of a 0.025 s loop, which is two thirds.
    EXPECT_NEAR(restart.position().x, 10 * 2.0f / 3, 1e-3f);
    frames(1);  // 0.0333 s: a third into the second loop
    EXPECT_NEAR(restart.position().x, 10 * 1.0f / 3, 1e-3f);
    // The same third of a loop, but on the way back: 10 - 3.33 = 6.67.
    EXPECT_NEAR(yoyo.position().x, 10 * 2.0f / 3, 1e-3f);
}

TEST_F(TweenLoopTime, OneLongFrameCanPassSeveralLoops) {
    GameObject& restart = make("Restart");
    GameObject& yoyo = make("Yoyo");
    GameObject& finite = make("Finite");
    bool finiteDone = false;
    tweens.moveX(restart, 10, 1.0f).ease(Ease::Linear).loops(-1, LoopType::Restart);
    tweens.moveX(yoyo, 10, 1.0f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
    tweens.moveX(finite, 10, 1.0f).ease(Ease::Linear).loops(3, LoopType::Yoyo).onComplete([&] {
        finiteDone = true;
    });
    // A single step of 3.25 s takes each tween past the ends of three loops.
    engine.step(toTicks(3.25));
    EXPECT_NEAR(restart.position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(yoyo.position().x, 7.5f, 1e-3f);  // on its fourth leg, going back
    // The third leg goes forward, so it ends at 10. The 0.25 s beyond it is dropped, as no loop is
    // left to play it.
    EXPECT_NEAR(finite.position().x, 10, 1e-5f);  // clamped to its last loop's end
    EXPECT_TRUE(finiteDone);
}

TEST_F(TweenLoopTime, TheDelayComesOnceNotEveryLoop) {
    GameObject& o = make("Cookie");
    tweens.moveX(o, 10, 1.0f).ease(Ease::Linear).delay(0.5f).loops(2, LoopType::Restart);
    // If the delay came again before the second loop, the tween would still be waiting at 1.75 s.
    engine.run(1.75);  // waited 0.5, one loop, a quarter of the second
    EXPECT_NEAR(o.position().x, 2.5f, 1e-3f);
}

TEST_F(TweenLoopTime, TimeLeftOverFromTheDelayIsPlayed) {
    GameObject& o = make("Cookie");
    tweens.moveX(o, 10, 1.0f).ease(Ease::Linear).delay(0.025f);
    // One frame is 0.0167 s, less than the delay of 0.025 s.
    frames(1);
    EXPECT_EQ(o.position().x, 0);
    frames(1);  // 1/120 s of the second frame was beyond the delay
    EXPECT_NEAR(o.position().x, 10.0f / 120, 1e-4f);
}

TEST_F(TweenLoopTime, ZeroDurationCompletesOnItsFirstAdvance) {
    GameObject& o = make("Cookie");
    // Counted rather than flagged, so that a second call in the later frames would be noticed.
    int completions = 0;
    Vec3 seen;
    tweens.move(o, {4, 5, 6}, 0).onComplete([&] {
        ++completions;
        // Read inside the callback to show that the goal was written before it ran.
        seen = o.position();
    });
    frames(1);
    EXPECT_EQ(completions, 1);
    expectNear(seen, {4, 5, 6});
    frames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenLoopTime, ZeroDurationForeverHoldsTheEndAndNeverCompletes) {
    GameObject& o = make("Cookie");
    bool completed = false;
    // Loops of no length have no leg to go back on, so even a yoyo stays at the goal.
    tweens.move(o, {4, 5, 6}, 0).loops(-1, LoopType::Yoyo).onComplete([&] { completed = true; });
    frames(5);
    expectNear(o.position(), {4, 5, 6});
    EXPECT_FALSE(completed);
    EXPECT_TRUE(tweens.isTweening(o));
}

}  // namespace
}  // namespace cc::testing
