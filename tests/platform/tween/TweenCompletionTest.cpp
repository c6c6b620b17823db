/*
 * Checks when the completion callbacks of tweens run, in which order, and what keeps them from
 * running. Tests start tweens, advance time with frames(n) and compare recorded labels, positions
 * and the running count. The numbers rest on 60 frames a second: a tween of 0.5 ends on frame 30
 * and one of 1.0 on frame 60. Within a frame the tweens first write their values, then the
 * completions of the finished ones run in creation order. A kill, a destroyed target or a removed
 * component ends a tween without its completion.
 */
#include <string>
#include <vector>

#include "platform/engine/FillAmount.hpp"
#include "tests/platform/tween/TweenTestSupport.hpp"

namespace cc::testing {
namespace {

// The completions push labels here through a reference, and the fixture outlives the tweens'
// callbacks that the tests run. Each test starts with an empty list.
class TweenCompletion : public TweenFixture {
protected:
    std::vector<std::string> order;
};

TEST_F(TweenCompletion, SeveralInOneFrameRunInTheOrderTheTweensWereCreated) {
    // Created in an order that is neither the hierarchy's nor the durations'.
    GameObject& a = make("A");
    GameObject& b = make("B");
    GameObject& c = make("C");
    // All four end together: 1.0, 0.5 + 0.5, 0.25 + 0.75 and 1.0 again, so frame 60 has to sort
    // out every completion at once.
    tweens.move(c, {1, 0, 0}, 1.0f).onComplete([&] { order.push_back("C"); });
    tweens.move(a, {1, 0, 0}, 0.5f).delay(0.5f).onComplete([&] { order.push_back("A"); });
    tweens.move(b, {1, 0, 0}, 0.25f).delay(0.75f).onComplete([&] { order.push_back("B"); });
    tweens.scale(c, {2, 2, 2}, 1.0f).onComplete([&] { order.push_back("C2"); });
    frames(59);
    EXPECT_TRUE(order.empty());
    frames(1);
    // C and C2 belong to the same object yet stand apart, so completions are not grouped by
    // object.
    EXPECT_EQ(order, (std::vector<std::string>{"C", "A", "B", "C2"}));
}

TEST_F(TweenCompletion, RunsAfterEveryTweenOfTheFrameHasWrittenItsFinalValue) {
    GameObject& a = make("A");
    GameObject& b = make("B");
    Vec3 seenA, seenB;
    // Created first, so this completion is the first to run. If it ran as soon as a's tween was
    // done, b would still be one step short of 7.
    tweens.move(a, {3, 0, 0}, 0.5f).onComplete([&] {
        seenA = a.position();
        seenB = b.position();  // b's tween is later in the walk
    });
    tweens.move(b, {0, 7, 0}, 0.5f);
    frames(30);
    expectNear(seenA, {3, 0, 0});
    expectNear(seenB, {0, 7, 0});
}

TEST_F(TweenCompletion, TweensStartedByACompletionBeginNextFrame) {
    GameObject& o = make("Cookie");
    int followUps = 0;
    tweens.move(o, {1, 0, 0}, 0.5f).onComplete([&] {
        // With a duration of 0 this tween is finished the first time it is processed. Were it
        // processed in the frame that created it, followUps would already be 1 after frame 30.
        tweens.move(o, {9, 0, 0}, 0).onComplete([&] { ++followUps; });
    });
    frames(30);
    EXPECT_EQ(followUps, 0);
    expectNear(o.position(), {1, 0, 0});
    frames(1);
    EXPECT_EQ(followUps, 1);
    expectNear(o.position(), {9, 0, 0});
}

TEST_F(TweenCompletion, ManyTweensStartedInACompletionDoNotBreakTheWalk) {
    // Enough new tweens to move the storage while completions are running.
    GameObject& o = make("Cookie");
    std::vector<GameObject*> crumbs;
    for (int i = 0; i < 40; ++i) crumbs.push_back(&make("Crumb"));
    tweens.move(o, {1, 0, 0}, 0.5f).onComplete([&] {
        order.push_back("first");
        // 2000 tweens over 40 objects, 50 for each, all started while "second" is still waiting to
        // run in the same frame.
        for (int i = 0; i < 2000; ++i) tweens.move(*crumbs[i % 40], {1, 1, 0}, 1.0f);
    });
    tweens.move(o, {1, 0, 0}, 0.5f).onComplete([&] { order.push_back("second"); });
    frames(30);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    // The two finished tweens no longer count, and none of the new ones has been lost.
    EXPECT_EQ(tweens.runningCount(), 2000u);
    // They begin on frame 31, so their 60 frames end on frame 90.
    frames(60);
    EXPECT_EQ(tweens.runningCount(), 0u);
    expectNear(crumbs[7]->position(), {1, 1, 0});
}

TEST_F(TweenCompletion, ACompletionMayKillTweensThatCompleteInTheSameFrameOrLater) {
    GameObject& a = make("A");
    GameObject& b = make("B");
    GameObject& c = make("C");
    // Declared ahead of the completion that captures it by reference and filled in further down,
    // before any frame runs.
    TweenHandle later;
    tweens.move(a, {1, 0, 0}, 0.5f).onComplete([&] {
        order.push_back("A");
        // b's tween has reached its end in this same frame, so its completion must be checked
        // again just before it would run.
        tweens.kill(b);
        later.kill();
    });
    tweens.move(b, {1, 0, 0}, 0.5f).onComplete([&] { order.push_back("B"); });
    later = tweens.move(c, {10, 0, 0}, 1.0f).ease(Ease::Linear).onComplete([&] {
        order.push_back("C");
    });
    frames(90);
    EXPECT_EQ(order, (std::vector<std::string>{"A"}));
    // Linear from 0 to 10 over 60 frames: the kill comes on frame 30, after that frame's value of
    // 5 was written.
    EXPECT_NEAR(c.position().x, 5, 1e-4f);  // stopped where it was
}

TEST_F(TweenCompletion, KillStopsEveryTweenOfTheObjectWithoutCompletion) {
    GameObject& o = make("Cookie");
    GameObject& other = make("Other");
    auto& image = o.add<Image>();
    tweens.move(o, {10, 0, 0}, 1.0f).onComplete([&] { order.push_back("move"); });
    tweens.scale(o, {2, 2, 2}, 1.0f).delay(2).onComplete([&] { order.push_back("waiting"); });
    // The target is a component, but the tween counts as one of its object's, which kill(o) relies
    // on.
    fillAmount(tweens, image, 0, 1.0f).onComplete([&] { order.push_back("fill"); });
    tweens.move(other, {10, 0, 0}, 1.0f).onComplete([&] { order.push_back("other"); });
    frames(30);
    const Vec3 where = o.position();
    const float fill = image.fillAmount;
    // The result is the number of tweens stopped: the move, the scale still in its delay, and the
    // fill.
    EXPECT_EQ(tweens.kill(o), 3);
    EXPECT_FALSE(tweens.isTweening(o));
    EXPECT_TRUE(tweens.isTweening(other));
    // Reaches frame 150. The scale would have begun on frame 120, so a surviving one would show in
    // the check of localScale.
    frames(120);
    EXPECT_EQ(o.position(), where);
    EXPECT_EQ(image.fillAmount, fill);
    // The delay had not run out at the kill, so the scale was not touched.
    EXPECT_EQ(o.localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(order, (std::vector<std::string>{"other"}));
}

TEST_F(TweenCompletion, AHandleOutlivesItsTweenSafely) {
    GameObject& o = make("Cookie");
    TweenHandle handle = tweens.move(o, {1, 0, 0}, 0.5f);
    EXPECT_TRUE(handle.active());
    frames(30);
    EXPECT_FALSE(handle.active());
    // Every call on a finished tween does nothing, and touches no newer tween.
    bool fired = false;
    // Runs from x = 1 to 5 on the same object, so a stale handle that reached it would show in the
    // position.
    TweenHandle next = tweens.move(o, {5, 0, 0}, 0.5f).ease(Ease::Linear);
    handle.ease(Ease::InBack).delay(3).loops(-1).onComplete([&] { fired = true; }).kill();
    EXPECT_TRUE(next.active());
    frames(15);
    // After 15 of 30 linear frames: 1 + 4 * 0.5 = 3. An ease or delay passed on from the old
    // handle would give another value.
    EXPECT_NEAR(o.position().x, 3, 1e-4f);
    // A handle that was not given a tween accepts the same calls and does nothing.
    TweenHandle empty;
    empty.ease(Ease::Linear).kill();
    EXPECT_FALSE(empty.active());
    frames(15);
    EXPECT_FALSE(fired);
}

TEST_F(TweenCompletion, ADestroyedTargetDiesSilently) {
    GameObject& gone = make("Gone");
    GameObject& stays = make("Stays");
    tweens.move(gone, {10, 0, 0}, 1.0f).onComplete([&] { order.push_back("gone"); });
    tweens.rotate(gone, 90, 1.0f).delay(2).onComplete([&] { order.push_back("gone waiting"); });
    tweens.move(stays, {10, 0, 0}, 1.0f).onComplete([&] { order.push_back("stays"); });
    frames(30);
    gone.destroy();  // takes effect at the end of the next frame
    // Ends on frame 150, past the rotation's delay of 120 frames, so a waiting tween that was kept
    // would be running and counted below.
    frames(120);
    EXPECT_EQ(order, (std::vector<std::string>{"stays"}));
    EXPECT_EQ(tweens.runningCount(), 0u);
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(TweenCompletion, AnObjectDestroyedInItsLastFrameGetsNoCompletion) {
    GameObject& a = make("A");
    GameObject& b = make("B");
    // Both finish on frame 30; a's completion destroys b, whose completion
    // then must not run although b is only removed at the end of the frame.
    tweens.move(a, {1, 0, 0}, 0.5f).onComplete([&] {
        order.push_back("A");
        b.destroy();
    });
    tweens.move(b, {1, 0, 0}, 0.5f).onComplete([&] { order.push_back("B"); });
    frames(31);
    EXPECT_EQ(order, (std::vector<std::string>{"A"}));
    EXPECT_EQ(engine.graph().find("B"), nullptr);
}

TEST_F(TweenCompletion, ARemovedImageEndsItsFillTween) {
    GameObject& o = make("Bar");
    auto& image = o.add<Image>();
    fillAmount(tweens, image, 0, 1.0f).onComplete([&] { order.push_back("fill"); });
    frames(10);
    // Removes only the component; its object stays, so the tween has to follow the image and not
    // just the object.
    image.destroy();
    // 70 frames in all, beyond the 60 the fill would have needed.
    frames(60);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenCompletion, AThrowingCompletionLogsOneErrorAndTheOthersStillRun) {
    GameObject& a = make("Door");
    GameObject& b = make("Shelf");
    tweens.move(a, {1, 0, 0}, 0.5f).onComplete([&] {
        // Throws because there is no such object. The exception ends this completion, so the label
        // after it is not pushed, but it must not reach the loop that runs the others.
        order.push_back("door");
        (void)engine.find("Lid");
        order.push_back("after the lookup");
    });
    tweens.move(b, {1, 0, 0}, 0.5f).onComplete([&] { order.push_back("shelf"); });
    frames(30);
    EXPECT_EQ(order, (std::vector<std::string>{"door", "shelf"}));
    ASSERT_EQ(engine.log().errorCount(), 1u);
    // The line names the object whose tween it was, followed by the exception's own text.
    EXPECT_TRUE(
        engine.log().contains("tween completion on \"Door\": no active object named \"Lid\""));
    frames(30);
    EXPECT_EQ(engine.log().errorCount(), 1u);  // it ran once and is gone
}

TEST_F(TweenCompletion, RunningCountAndIsTweeningFollowTheTweens) {
    GameObject& o = make("Cookie");
    EXPECT_FALSE(tweens.isTweening(o));
    tweens.move(o, {1, 0, 0}, 0.5f);
    // Ends on frame 60, 30 frames of delay and 30 of movement, which leaves exactly one tween
    // after the first 30 frames.
    tweens.scale(o, {2, 2, 2}, 0.5f).delay(0.5f);  // waiting counts as running
    EXPECT_EQ(tweens.runningCount(), 2u);
    frames(30);
    EXPECT_EQ(tweens.runningCount(), 1u);
    EXPECT_TRUE(tweens.isTweening(o));
    frames(30);
    EXPECT_EQ(tweens.runningCount(), 0u);
    EXPECT_FALSE(tweens.isTweening(o));
}

}  // namespace
}  // namespace cc::testing
