// The stand-ins' asynchronous completions as a page runs them, on the main
// loop, with the cases of their desktop forms (tests/platform/analytics/,
// tests/platform/ads/): this executable links the browser's forms instead.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/ads/AdLayer.hpp"
#include "platform/ads/StandInFirstNetwork.hpp"
#include "platform/analytics/StandInSdk.hpp"
#include "platform/core/Log.hpp"

namespace {

using cc::analytics::DependencyStatus;
using cc::analytics::StandInSdk;
using cc::analytics::StandInSettings;

class StandInSdkPageTest : public ::testing::Test {
protected:
    cc::Log log;
    // The lines are still recorded with the echo off, which the test of the throwing completion
    // relies on.
    void SetUp() override { log.setEcho(false); }
    static StandInSettings finding(DependencyStatus status) {
        StandInSettings s;
        s.dependencyStatus = status;
        return s;
    }
};

TEST_F(StandInSdkPageTest, ACheckCompletesOnTheMainLoopWithTheConfiguredStatus) {
    for (DependencyStatus status :
         {DependencyStatus::Available, DependencyStatus::Missing, DependencyStatus::UpdateRequired,
          DependencyStatus::Updating, DependencyStatus::Disabled}) {
        StandInSdk sdk(log, finding(status));
        // Empty until the completion runs, which tells "not called yet" apart from every status.
        std::optional<DependencyStatus> got;
        sdk.checkAndFixDependencies([&](DependencyStatus s) { got = s; });
        EXPECT_FALSE(got) << "never inside the call";
        // Runs the queued completion before it returns, so got can be read straight afterwards.
        sdk.finishDue();
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, status);
        // Completing on the main loop takes no thread, so there is none to hold afterwards.
        EXPECT_EQ(sdk.threadsHeld(), 0u);
    }
}

// A page's run calls betweenFrames() before each frame: nothing else would
// ever complete its checks.
TEST_F(StandInSdkPageTest, BetweenTwoFramesAQueuedCheckCompletes) {
    StandInSdk sdk(log, finding(DependencyStatus::Available));
    std::optional<DependencyStatus> got;
    sdk.checkAndFixDependencies([&](DependencyStatus s) { got = s; });
    sdk.betweenFrames();
    // An empty optional equals no status, so this also fails if the completion never ran.
    EXPECT_EQ(got, DependencyStatus::Available);
}

TEST_F(StandInSdkPageTest, AHeldCheckCompletesOnlyWhenReleasedAndIsAbandonedAtShutdown) {
    bool ran = false;
    {
        // The first sdk is destroyed at the end of this block with its check still held. The
        // completion must not run then either, as it would write to the caller's variables during
        // shutdown.
        StandInSettings held;
        held.holdChecks = true;
        StandInSdk sdk(log, held);
        sdk.checkAndFixDependencies([&](DependencyStatus) { ran = true; });
        sdk.finishDue();
        // Has to return although a check is outstanding: nobody releases it, so waiting for it
        // would hang the test.
        sdk.waitForChecks();
        EXPECT_FALSE(ran);
    }
    EXPECT_FALSE(ran);

    StandInSettings held;
    held.holdChecks = true;
    StandInSdk sdk(log, held);
    sdk.checkAndFixDependencies([&](DependencyStatus) { ran = true; });
    // Releasing makes the check due, and the wait below then runs it.
    sdk.releaseChecks();
    sdk.waitForChecks();
    EXPECT_TRUE(ran);
}

TEST_F(StandInSdkPageTest, ACompletionThatThrowsIsLoggedNotFatal) {
    StandInSdk sdk(log);
    sdk.checkAndFixDependencies([](DependencyStatus) { throw std::runtime_error("boom"); });
    // The exception must not leave this call. It is caught around the completion, and its text
    // ends up in the log line.
    sdk.waitForChecks();
    EXPECT_TRUE(log.contains("analytics: a dependency check's completion failed: boom"));
}

// A frame completes the checks started before it; waiting completes them all.
TEST_F(StandInSdkPageTest, ACheckACompletionStartsWaitsForTheNextFrame) {
    // The count must come out the same with either value of completeBetweenFrames.
    for (bool betweenFrames : {false, true}) {
        StandInSettings settings;
        settings.completeBetweenFrames = betweenFrames;
        StandInSdk sdk(log, settings);
        int runs = 0;
        // Each completion queues another check, so runs goes 0, 1, 2 over two calls of
        // finishDue(): a check started during a call is left for the next one. Otherwise a
        // completion that keeps starting checks would never let the frame end.
        sdk.checkAndFixDependencies([&](DependencyStatus) {
            ++runs;
            sdk.checkAndFixDependencies([&](DependencyStatus) { ++runs; });
        });
        EXPECT_EQ(runs, 0);
        sdk.finishDue();
        EXPECT_EQ(runs, 1);
        sdk.finishDue();
        EXPECT_EQ(runs, 2);
        sdk.checkAndFixDependencies([&](DependencyStatus) {
            ++runs;
            sdk.checkAndFixDependencies([&](DependencyStatus) { ++runs; });
        });
        // Waiting follows the chain to its end, the outer check and the one it starts, which takes
        // runs from 2 to 4 in one call.
        sdk.waitForChecks();
        EXPECT_EQ(runs, 4);
    }
}

TEST(StandInFirstNetworkPageTest, InitialisationCompletesAtTheNextFrameNotInsideTheCall) {
    cc::ads::AdLayer layer;
    cc::ads::StandInFirstNetwork network({}, layer);
    std::optional<cc::ads::InitStatus> got;
    network.initialise([&](const cc::ads::InitStatus& s) { got = s; });
    EXPECT_FALSE(got);
    // A single frame is enough, even with 0 as its argument.
    network.frame(0);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ready);
    EXPECT_EQ(got->description, "ready");
}

TEST(StandInFirstNetworkPageTest, ANewInitialisationFirstCompletesTheOneBefore) {
    cc::ads::AdLayer layer;
    cc::ads::StandInFirstNetwork network({}, layer);
    int runs = 0;
    network.initialise([&](const cc::ads::InitStatus&) { ++runs; });
    network.initialise([&](const cc::ads::InitStatus&) { ++runs; });
    // The second call ran the first completion before queueing its own: 0 would mean the first was
    // dropped or delayed, 2 that the second ran inside its call.
    EXPECT_EQ(runs, 1);
    // Completes the pending initialisation without a frame.
    network.joinInitialisation();
    EXPECT_EQ(runs, 2);
}

}  // namespace
