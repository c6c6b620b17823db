/*
 * Runs each kind of tween on game objects and compares position, scale, rotation or fill amount
 * with values worked out by hand. A test makes an object, starts a tween through the fixture's
 * tweens, advances time with frames() and then looks at the object. Sixty frames make one second,
 * so 30 frames are the middle of a 1 s tween and the end of a 0.5 s one.
 */
#include <cmath>

#include "platform/engine/FillAmount.hpp"
#include "tests/platform/tween/TweenTestSupport.hpp"

namespace cc::testing {
namespace {

using TweenMotion = TweenFixture;

TEST_F(TweenMotion, ATweenWithoutAnEaseFollowsOutQuad) {
    GameObject& o = make("Cookie");
    tweens.move(o, {10, 0, 0}, 1.0f);
    frames(15);  // a quarter of the way in time
    // OutQuad is 1 - (1 - t)^2: at t = 0.25 that is 1 - 0.5625 = 0.4375, and at t = 0.5 it is
    // 0.75, hence the 7.5 below.
    EXPECT_NEAR(o.position().x, 10 * 0.4375f, 1e-4f);
    frames(15);
    EXPECT_NEAR(o.position().x, 7.5f, 1e-4f);
}

TEST_F(TweenMotion, MoveReachesTheWorldTargetUnderATransformedParent) {
    GameObject& parent = make("Tray", {5, 1, 0});
    // The turn and the negative y scale make local and world axes differ, so a world target
    // written straight into the local position would miss.
    parent.setLocalRotation(30);
    parent.setLocalScale({2, -1, 1});
    GameObject& o = make("Cookie", {1, 1, 0}, &parent);
    tweens.move(o, {-3, 4, 2}, 0.5f).ease(Ease::Linear);
    frames(30);
    expectNear(o.position(), {-3, 4, 2});
}

TEST_F(TweenMotion, LocalMoveWorksInTheParentsCoordinates) {
    GameObject& parent = make("Tray", {5, 1, 0});
    parent.setLocalScale({2, 2, 1});
    GameObject& o = make("Cookie", {0, 0, 0}, &parent);
    tweens.localMove(o, {2, 0, 0}, 1.0f).ease(Ease::Linear);
    frames(30);
    expectNear(o.localPosition(), {1, 0, 0});
    expectNear(o.position(), {7, 1, 0});
}

TEST_F(TweenMotion, MoveXLeavesYAndZToOthers) {
    GameObject& o = make("Cookie", {1, 2, 3});
    tweens.move(o, {1, 8, 5}, 1.0f).ease(Ease::Linear);
    tweens.moveX(o, 5, 1.0f).ease(Ease::Linear);  // writes last, but x only
    frames(30);
    // Halfway, the first tween gives (1,5,4) and the second puts 3 into x. Had the second written
    // a whole position from its own start, y and z would be back at 2 and 3.
    expectNear(o.position(), {3, 5, 4});
    frames(30);
    expectNear(o.position(), {5, 8, 5});
}

TEST_F(TweenMotion, MoveXAloneKeepsTheOtherAxes) {
    GameObject& o = make("Cookie", {1, 2, 3});
    tweens.moveX(o, 5, 1.0f).ease(Ease::Linear);
    frames(30);
    expectNear(o.position(), {3, 2, 3});
    frames(30);
    expectNear(o.position(), {5, 2, 3});
}

struct JumpCase {
    int jumps;
    int frames;  // of a 1 s jump
    Vec3 expected;
};

class JumpArc : public TweenFixture, public ::testing::WithParamInterface<JumpCase> {};

// From (0,1,0) to (4,3,2) with power 2: x and z go straight, y is the straight
// line plus power * 4f(1-f) for the fraction f of the current jump.
TEST_P(JumpArc, FollowsTheLinePlusTheArc) {
    const JumpCase& c = GetParam();
    GameObject& o = make("Cookie", {0, 1, 0});
    tweens.jump(o, {4, 3, 2}, 2.0f, c.jumps, 1.0f).ease(Ease::Linear);
    frames(c.frames);
    expectNear(o.position(), c.expected);
}

// In the last case 10 of 60 frames are 1/6 of the way, the middle of the first of three jumps: y
// is 1 + 2/6 for the line plus the full power of 2.
INSTANTIATE_TEST_SUITE_P(
    Jumps, JumpArc,
    ::testing::Values(JumpCase{1, 30, {2, 2 + 2, 1}},           // the top at mid-time
                      JumpCase{1, 15, {1, 1.5f + 1.5f, 0.5f}},  // 4 * .25 * .75 = .75 of the power
                      JumpCase{1, 60, {4, 3, 2}},               // lands exactly on the target
                      JumpCase{2, 15, {1, 1.5f + 2, 0.5f}},     // top of the first of two
                      JumpCase{2, 30, {2, 2, 1}},               // touching down between them
                      JumpCase{2, 45, {3, 2.5f + 2, 1.5f}},     // top of the second
                      JumpCase{3, 10, {4.0f / 6, 1 + 1.0f / 3 + 2, 2.0f / 6}}));

TEST_F(TweenMotion, AJumpWithoutJumpsIsReportedAndMakesOne) {
    GameObject& o = make("Cookie");
    tweens.jump(o, {2, 0, 0}, 1.0f, 0, 1.0f).ease(Ease::Linear);
    // The error is logged by the call itself, before a frame has run. The one jump of power 1 then
    // has its top, y = 1, at mid-time.
    EXPECT_EQ(engine.log().errorCount(), 1u);
    frames(30);
    expectNear(o.position(), {1, 1, 0});
}

TEST_F(TweenMotion, LocalJumpArcsAlongTheParentsYUnderARotatedScaledParent) {
    GameObject& parent = make("Tray", {10, 0, 0});
    parent.setLocalRotation(90);
    parent.setLocalScale({2, 3, 1});
    GameObject& o = make("Cookie", {0, 0, 0}, &parent);
    tweens.localJump(o, {4, 0, 0}, 1.0f, 1, 1.0f).ease(Ease::Linear);
    frames(30);
    expectNear(o.localPosition(), {2, 1, 0});
    // Local (2,1) scaled to (4,3), turned 90 degrees to (-3,4), then moved.
    expectNear(o.position(), {7, 4, 0});
    frames(30);
    expectNear(o.localPosition(), {4, 0, 0});
}

TEST_F(TweenMotion, ScaleYoyoForeverBetweenTheTwoScales) {
    GameObject& o = make("Cookie");
    o.setLocalScale({2, 1, 1});
    bool completed = false;
    tweens.scale(o, {2.15f, 2.15f, 0}, 0.5f).loops(-1, LoopType::Yoyo).onComplete([&] {
        completed = true;
    });
    frames(30);
    expectNear(o.localScale(), {2.15f, 2.15f, 0});
    frames(15);  // a quarter of the way back, eased OutQuad played backwards
    // Played backwards, the curve at half a leg is still 0.75 of the way to the far scale; an ease
    // started afresh for the way back would leave it at 0.25.
    expectNear(o.localScale(), lerp(Vec3{2, 1, 1}, Vec3{2.15f, 2.15f, 0}, 0.75f));
    frames(15);
    expectNear(o.localScale(), {2, 1, 1});
    frames(30 * 41);  // an odd number of legs later: at the far end again
    expectNear(o.localScale(), {2.15f, 2.15f, 0});
    EXPECT_FALSE(completed);
    EXPECT_TRUE(tweens.isTweening(o));
}

struct RotateCase {
    float start;
    float target;
    float midway;  // world rotation halfway, linear
};

class RotateShortestWay : public TweenFixture, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateShortestWay, TurnsTheShortWayRound) {
    const RotateCase& c = GetParam();
    GameObject& o = make("Cookie");
    o.setRotation(c.start);
    tweens.rotate(o, c.target, 1.0f).ease(Ease::Linear);
    frames(30);
    // The difference is normalized because the same direction may be stored a full turn apart,
    // such as 350 and -10.
    EXPECT_NEAR(normalizeAngle(o.rotation() - c.midway), 0, 1e-3f);
    frames(30);
    EXPECT_NEAR(normalizeAngle(o.rotation() - c.target), 0, 1e-3f);
}

// From 10 to 350 is a turn of -20 through 0, not of +340 through 180. A start of 720 counts as 0,
// so the way to -30 is half done at -15.
INSTANTIATE_TEST_SUITE_P(Angles, RotateShortestWay,
                         ::testing::Values(RotateCase{10, 350, 0}, RotateCase{350, 10, 0},
                                           RotateCase{170, -170, 180}, RotateCase{0, 90, 45},
                                           RotateCase{720, -30, -15}, RotateCase{0, 0, 0}));

TEST_F(TweenMotion, RotateReachesTheWorldAngleUnderAMirroringParent) {
    GameObject& parent = make("Tray");
    parent.setLocalRotation(20);
    // The mirror reverses the sense of local rotation, so just subtracting the parent's 20 degrees
    // from the target would give a wrong local angle.
    parent.setLocalScale({-1, 1, 1});
    GameObject& o = make("Cookie", {}, &parent);
    tweens.rotate(o, 50, 0.5f);
    frames(30);
    EXPECT_NEAR(normalizeAngle(o.rotation() - 50), 0, 1e-3f);
}

TEST_F(TweenMotion, RotateByTurnsTheWholeAngleNotTheShortWay) {
    GameObject& o = make("Cookie");
    o.setRotation(30);
    tweens.rotateBy(o, 360, 1.0f).ease(Ease::Linear);
    frames(30);
    // Compared without normalizing: 390 and 30 are the same direction, and only the raw value
    // shows that a full turn was made.
    EXPECT_NEAR(o.rotation(), 210, 1e-3f);
    frames(30);
    EXPECT_NEAR(o.rotation(), 390, 1e-3f);
}

TEST_F(TweenMotion, FillAmountOfAnImage) {
    GameObject& o = make("Bar");
    auto& image = o.add<Image>();
    fillAmount(tweens, image, 0.2f, 1.0f).ease(Ease::Linear);
    frames(30);
    EXPECT_NEAR(image.fillAmount, 0.6f, 1e-5f);
    frames(30);
    EXPECT_NEAR(image.fillAmount, 0.2f, 1e-6f);
}

TEST_F(TweenMotion, StartValueIsTakenWhenTheDelayEnds) {
    GameObject& o = make("Cookie");
    tweens.move(o, {15, 0, 0}, 1.0f).ease(Ease::Linear).delay(0.5f);
    frames(29);
    EXPECT_EQ(o.position(), Vec3(0, 0, 0));  // untouched while waiting
    o.setPosition({5, 0, 0});
    frames(31);  // the delay ended on frame 30, then half a second of moving
    // Half of the way from 5 to 15. A start value taken at the call, when x was 0, would give 7.5
    // here.
    EXPECT_NEAR(o.position().x, 10, 1e-4f);
}

TEST_F(TweenMotion, TwoTweensOfOnePropertyBothRunAndTheLaterWritesLast) {
    GameObject& o = make("Cookie");
    int completions = 0;
    tweens.move(o, {10, 0, 0}, 0.5f).onComplete([&] { ++completions; });
    tweens.move(o, {-10, 0, 0}, 0.5f).onComplete([&] { ++completions; });
    frames(30);
    EXPECT_NEAR(o.position().x, -10, 1e-5f);
    // The second tween does not cancel the first: both run to their end on frame 30, and both
    // report it.
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenMotion, BadDurationIsReportedAndTakenAsZero) {
    GameObject& o = make("Cookie");
    bool completed = false;
    tweens.move(o, {1, 2, 3}, -1.0f).onComplete([&] { completed = true; });
    // NaN is not less than zero, so a check for negative durations alone would let it through.
    tweens.move(o, {1, 2, 3}, std::nanf("")).onComplete([&] { completed = true; });
    EXPECT_EQ(engine.log().errorCount(), 2u);
    frames(1);
    EXPECT_TRUE(completed);
    expectNear(o.position(), {1, 2, 3});
}

}  // namespace
}  // namespace cc::testing
