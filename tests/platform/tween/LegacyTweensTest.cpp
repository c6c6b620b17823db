/*
 * Checks the tween interface that takes its settings as a table of keys and values instead of
 * chained calls. A test starts moveTo or rotateTo on a new object, advances the engine by frames,
 * ticks or seconds, and compares position or angle with the value worked out for that moment.
 * Frames come at 60 a second, so 15 of them make 0.25 s. A second suite, driven by a table of bad
 * arguments, expects one logged error and an object that stays put.
 */
#include <algorithm>
#include <string>

#include "tests/platform/tween/TweenTestSupport.hpp"

namespace cc::testing {
namespace {

class LegacyTweensTest : public TweenFixture {
protected:
    // Refers into the engine of the base fixture, which is built before this member is.
    LegacyTweens& legacy = engine.legacyTweens();
    // One leg of the swing below: 10 degrees at 45 degrees a second.
    const Ticks leg = toTicks(10.0 / 45.0);
};

TEST_F(LegacyTweensTest, RotateToPingPongSwingsBetweenPlusAndMinusFive) {
    GameObject& o = make("Pendulum");
    // The swing runs from the angle at the start to "z", so turning to 5 first gives the range
    // from 5 to -5.
    o.rotateBy(5);
    ASSERT_TRUE(legacy.rotateTo(
        o, {{"z", -5.0f}, {"loopType", "pingPong"}, {"speed", 45.0f}, {"easeType", "linear"}}));
    // Steps are cut to the leg's length rather than to frames, so that the clock lands on the
    // middle and the ends of the swing.
    engine.step(leg / 2);
    EXPECT_NEAR(o.rotation(), 0, 1e-3f);
    engine.step(leg / 2);
    EXPECT_NEAR(o.rotation(), -5, 1e-3f);
    engine.step(leg);
    EXPECT_NEAR(o.rotation(), 5, 1e-3f);
    // 40 legs are 20 full swings, which end where they began. The tolerance below is wider because
    // small errors can add up over that many steps.
    for (int i = 0; i < 40; ++i) engine.step(leg);  // an even number of legs
    EXPECT_NEAR(o.rotation(), 5, 1e-2f);
    EXPECT_TRUE(legacy.isTweening(o));
}

TEST_F(LegacyTweensTest, EachLegOfTheSwingTakesTwoNinthsOfASecond) {
    GameObject& o = make("Pendulum");
    o.rotateBy(5);
    legacy.rotateTo(
        o, {{"z", -5.0f}, {"loopType", "pingPong"}, {"speed", 45.0f}, {"easeType", "linear"}});
    // At 60 Hz the far end falls between frames 13 and 14 (0.2167 s, 0.2333 s).
    frames(13);
    // 13 frames are 0.2167 s of a 0.2222 s leg, a fraction of 0.975, so the angle is 5 - 9.75 =
    // -4.75.
    EXPECT_NEAR(o.rotation(), 5 - 10 * (13.0f / 60) / (10.0f / 45), 1e-3f);
    frames(1);
    // 14 frames are 0.0111 s past the turn, a twentieth of the way back: -5 + 0.5 = -4.5. The time
    // beyond the turn must not be lost.
    EXPECT_NEAR(o.rotation(), -5 + 10 * (14.0f / 60 - 10.0f / 45) / (10.0f / 45), 1e-3f);
    float lowest = 0, highest = 0;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        lowest = std::min(lowest, o.rotation());
        highest = std::max(highest, o.rotation());
    }
    // A turn can fall between two frames. The angle changes by 0.75 degrees a frame, so the
    // nearest frame is within 0.375 of the end, inside the 0.5 allowed. The two checks after these
    // make sure the ends are not overshot.
    EXPECT_NEAR(lowest, -5, 0.5f);
    EXPECT_NEAR(highest, 5, 0.5f);
    EXPECT_GE(lowest, -5 - 1e-3f);
    EXPECT_LE(highest, 5 + 1e-3f);
}

TEST_F(LegacyTweensTest, RotateToTakesTheShortWayRound) {
    GameObject& o = make("Dial");
    // From 170 to -170 is 20 degrees by way of 180 but 340 by way of 0. Halfway along the short
    // way the angle is 180.
    o.setRotation(170);
    legacy.rotateTo(o, {{"z", -170.0f}, {"time", 1.0f}, {"easeType", "linear"}});
    frames(30);
    // The difference is normalized because 180 and -180 are the same direction, and either may be
    // reported.
    EXPECT_NEAR(normalizeAngle(o.rotation() - 180), 0, 1e-3f);
    frames(30);
    EXPECT_NEAR(normalizeAngle(o.rotation() + 170), 0, 1e-3f);
    EXPECT_FALSE(legacy.isTweening(o));
}

TEST_F(LegacyTweensTest, MoveToPingPongGoesBetweenTheTwoPoints) {
    GameObject& o = make("Cookie", {3, 4, -1});
    const Vec3 start = o.position();
    // The goal's z is 0 while the object starts at -1, so the depth has to move along with y.
    legacy.moveTo(o, {{"position", Vec3{start.x, start.y - 0.2f, 0}},
                      {"easeType", "easeOutSine"},
                      {"time", 0.5f},
                      {"loopType", "pingPong"}});
    frames(15);
    // Halfway through the 0.5 s leg the eased fraction is sin(45 degrees), about 0.707, not 0.5.
    expectNear(o.position(), lerp(start, Vec3{3, 3.8f, 0}, std::sin(kPi / 4)));
    frames(15);
    expectNear(o.position(), {3, 3.8f, 0});
    frames(30);
    expectNear(o.position(), start);
    // Eleven more legs of 30 frames: an odd number from the start ends at the goal.
    frames(30 * 11);
    expectNear(o.position(), {3, 3.8f, 0});
}

TEST_F(LegacyTweensTest, SpeedSetsTheDurationFromTheDistance) {
    GameObject& o = make("Cookie");
    // The speed is an int here and a float in other tests; a table takes both as numbers.
    legacy.moveTo(o, {{"position", Vec3{3, 4, 0}}, {"speed", 10}, {"easeType", "linear"}});
    frames(15);  // 5 units at 10 a second: half a second in all
    expectNear(o.position(), {1.5f, 2, 0});
    frames(15);
    expectNear(o.position(), {3, 4, 0});
    EXPECT_FALSE(legacy.isTweening(o));
}

TEST_F(LegacyTweensTest, LoopRestartsFromTheStart) {
    GameObject& o = make("Cookie");
    legacy.moveTo(
        o,
        {{"position", Vec3{10, 0, 0}}, {"time", 1}, {"loopType", "loop"}, {"easeType", "linear"}});
    // Two full rounds and a quarter of the third, so x is 2.5.
    engine.run(2.25);
    EXPECT_NEAR(o.position().x, 2.5f, 1e-3f);
}

TEST_F(LegacyTweensTest, DelayedTweenStartsFromWhereTheObjectIsThen) {
    GameObject& o = make("Cookie");
    legacy.moveTo(
        o, {{"position", Vec3{10, 0, 0}}, {"time", 1}, {"delay", 0.5f}, {"easeType", "linear"}});
    // 29 frames are 0.483 s, just short of the delay.
    frames(29);
    EXPECT_EQ(o.position(), Vec3(0, 0, 0));
    o.setPosition({6, 0, 0});
    frames(31);
    // Half a second has passed since the delay ended, so x is halfway from 6 to 10. A start noted
    // at the time of the call would give 5.
    EXPECT_NEAR(o.position().x, 8, 1e-3f);
}

TEST_F(LegacyTweensTest, PauseHoldsEveryTweenOfTheObjectUntilResumed) {
    GameObject& o = make("Cookie");
    GameObject& other = make("Other");
    legacy.moveTo(o, {{"position", Vec3{10, 0, 0}}, {"time", 1}, {"easeType", "linear"}});
    // The delay is as long as the 15 frames that run before the pause, so the turn is just about
    // to begin when it is held.
    legacy.rotateTo(o, {{"z", 90}, {"time", 1}, {"easeType", "linear"}, {"delay", 0.25f}});
    legacy.moveTo(other, {{"position", Vec3{10, 0, 0}}, {"time", 1}, {"easeType", "linear"}});
    frames(15);
    legacy.pause(o);
    frames(60);
    EXPECT_NEAR(o.position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(o.rotation(), 0, 1e-3f);  // its delay does not run out either
    EXPECT_NEAR(other.position().x, 10, 1e-3f);
    EXPECT_TRUE(legacy.isTweening(o));
    legacy.resume(o);
    // The move goes on from a quarter to three quarters. The turn has its first half second, which
    // is half of 90 degrees.
    frames(30);
    EXPECT_NEAR(o.position().x, 7.5f, 1e-3f);
    EXPECT_NEAR(o.rotation(), 45, 1e-3f);
}

TEST_F(LegacyTweensTest, ATweenOfADestroyedObjectDiesSilently) {
    GameObject& o = make("Cookie");
    // A ping-pong never ends by itself, so only the object's destruction can bring the count to 0.
    legacy.moveTo(o, {{"position", Vec3{10, 0, 0}}, {"loopType", "pingPong"}});
    frames(10);
    o.destroy();
    frames(2);
    EXPECT_EQ(legacy.runningCount(), 0u);
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(LegacyTweensTest, StopEndsTheObjectsTweens) {
    GameObject& o = make("Cookie");
    legacy.moveTo(o, {{"position", Vec3{10, 0, 0}}, {"time", 1}, {"easeType", "linear"}});
    frames(30);
    legacy.stop(o);
    frames(30);
    // Stopping leaves the object where it was, halfway, and does not jump to the goal.
    EXPECT_NEAR(o.position().x, 5, 1e-3f);
    EXPECT_FALSE(legacy.isTweening(o));
}

// One faulty call: rotate picks rotateTo over moveTo, and line is the text the log must contain.
// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct BadTable {
    const char* name;
    bool rotate;
    LegacyArgs args;
    const char* line;
};

// The parameter comes through WithParamInterface because TweenFixture is already a test class;
// TestWithParam would add a second Test base.
class LegacyBadTable : public TweenFixture, public ::testing::WithParamInterface<BadTable> {};

TEST_P(LegacyBadTable, LogsOneErrorNamingTheKeyAndStartsNothing) {
    const BadTable& c = GetParam();
    GameObject& o = make("Cookie", {1, 2, 0});
    LegacyTweens& legacy = engine.legacyTweens();
    const bool started = c.rotate ? legacy.rotateTo(o, c.args) : legacy.moveTo(o, c.args);
    EXPECT_FALSE(started);
    // Stops the test if nothing was logged, since the failure message below reads the last line.
    ASSERT_EQ(engine.log().errorCount(), 1u);
    EXPECT_TRUE(engine.log().contains(c.line)) << engine.log().lines().back().text;
    // A second of frames gives a tween that was started in spite of the error time to show itself.
    frames(60);
    EXPECT_FALSE(legacy.isTweening(o));
    EXPECT_EQ(o.position(), Vec3(1, 2, 0));
    EXPECT_EQ(o.rotation(), 0);
}

// GoalOfTheOtherMethod also lacks a "position", yet the expected error is the unknown key, so keys
// are checked before the missing goal is. Numbers appear in messages with six decimals, as
// -1.000000. A time of 0 is allowed but a speed of 0 is not, as it would never cover the distance.
INSTANTIATE_TEST_SUITE_P(
    Tables, LegacyBadTable,
    ::testing::Values(
        BadTable{"UnknownKey",
                 true,
                 {{"z", 5}, {"sped", 45}},
                 "tween rotateTo on \"Cookie\": unknown key \"sped\"; not started"},
        BadTable{"GoalOfTheOtherMethod",
                 false,
                 {{"z", 5}},
                 "tween moveTo on \"Cookie\": unknown key \"z\"; not started"},
        BadTable{
            "NumberForAVector",
            false,
            {{"position", 3.0f}},
            "tween moveTo on \"Cookie\": \"position\" must be a vector, not a number; not started"},
        BadTable{"WordForANumber",
                 true,
                 {{"z", "five"}},
                 "tween rotateTo on \"Cookie\": \"z\" must be a number, not a word; not started"},
        BadTable{
            "NumberForAWord",
            true,
            {{"z", 5}, {"loopType", 2}},
            "tween rotateTo on \"Cookie\": \"loopType\" must be a word, not a number; not started"},
        BadTable{"UnknownLoopType",
                 true,
                 {{"z", 5}, {"loopType", "bounce"}},
                 "tween rotateTo on \"Cookie\": \"loopType\" has no kind \"bounce\" (none, loop, "
                 "pingPong); not started"},
        BadTable{
            "UnknownEase",
            false,
            {{"position", Vec3{}}, {"easeType", "easeOutWobble"}},
            "tween moveTo on \"Cookie\": \"easeType\" has no curve \"easeOutWobble\"; not started"},
        BadTable{
            "NegativeTime",
            false,
            {{"position", Vec3{}}, {"time", -1}},
            "tween moveTo on \"Cookie\": \"time\" must be 0 or more seconds, not -1.000000; not "
            "started"},
        BadTable{"ZeroSpeed",
                 true,
                 {{"z", 5}, {"speed", 0}},
                 "tween rotateTo on \"Cookie\": \"speed\" must be more than 0, not 0.000000; not "
                 "started"},
        BadTable{"MissingGoal",
                 true,
                 {{"time", 1}},
                 "tween rotateTo on \"Cookie\": needs \"z\"; not started"}),
    [](const ::testing::TestParamInfo<BadTable>& info) { return std::string(info.param.name); });

TEST_F(LegacyTweensTest, KeysAndWordsMatchRegardlessOfCaseAndEveryEaseHasItsName) {
    GameObject& o = make("Cookie");
    EXPECT_TRUE(legacy.moveTo(
        o, {{"Position", Vec3{1, 0, 0}}, {"EASETYPE", "EaseInOutQuad"}, {"looptype", "PINGPONG"}}));
    // No frame is run here: the loop only checks that each name is accepted and that nothing is
    // logged as an error.
    for (const char* name :
         {"linear", "easeInSine", "easeOutSine", "easeInOutSine", "easeInQuad", "easeOutCubic",
          "easeInOutQuart", "easeOutExpo", "easeInBack", "easeOutBounce"})
        EXPECT_TRUE(legacy.moveTo(o, {{"position", Vec3{1, 0, 0}}, {"easeType", name}})) << name;
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

}  // namespace
}  // namespace cc::testing
