#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/analytics/InstalledSdk.hpp"
#include "platform/analytics/StandInSdk.hpp"
#include "platform/core/Log.hpp"
#include "tests/platform/analytics/AnalyticsTestSupport.hpp"

namespace {

using cc::analytics::DependencyStatus;
using cc::analytics::Event;
using cc::analytics::StandInSdk;
using namespace cc::analytics::testing;

class StandInSdkTest : public ::testing::Test {
protected:
    // Belongs to the fixture, so it outlives the SDK that each test makes on its stack and that
    // logs to it.
    cc::Log log;
    void SetUp() override { log.setEcho(false); }
};

TEST_F(StandInSdkTest, EventsAreCollectedOnlyWhileCollectionIsOn) {
    StandInSdk sdk(log);
    EXPECT_FALSE(sdk.collectionEnabled());
    sdk.logEvent({"level_start", "level", std::string("Menu")});
    sdk.setCollectionEnabled(true);
    sdk.logEvent({"GameExitted", "DecoreSceen", 1.0});
    sdk.setCollectionEnabled(false);
    sdk.logEvent({"level_end", "level_name", std::string("Cutting Sceen")});

    // Only the middle event was logged while collection was on. The other two are counted but not
    // kept for later, even though collection had been on in between.
    EXPECT_EQ(sdk.events(), (std::vector<Event>{{"GameExitted", "DecoreSceen", 1.0}}));
    EXPECT_EQ(sdk.uncollectedCount(), 2u);
    // Every event handed over is one plain line, collected or not.
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text,
              "analytics: collection is off, not collected: level_start {level: \"Menu\"}");
    EXPECT_EQ(lines[1].text, "analytics: GameExitted {DecoreSceen: 1}");
    EXPECT_EQ(
        lines[2].text,
        "analytics: collection is off, not collected: level_end {level_name: \"Cutting Sceen\"}");
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(StandInSdkTest, AnEventWithoutANameOrParameterIsRejectedWithAnError) {
    StandInSdk sdk(log);
    sdk.setCollectionEnabled(true);
    sdk.logEvent({"", "level", std::string("Menu")});
    sdk.logEvent({"level_start", "", std::string("Menu")});
    EXPECT_TRUE(sdk.events().empty());
    // Collection is on here, so the count also covers rejected events, and each of them gives one
    // error line.
    EXPECT_EQ(sdk.uncollectedCount(), 2u);
    EXPECT_EQ(log.errorCount(), 2u);
}

TEST_F(StandInSdkTest, PredefinedNamesAreTheStandInsOwn) {
    StandInSdk sdk(log);
    EXPECT_EQ(sdk.levelStartEvent(), "level_start");
    EXPECT_EQ(sdk.levelEndEvent(), "level_end");
    EXPECT_EQ(sdk.levelParameter(), "level");
    EXPECT_EQ(sdk.levelNameParameter(), "level_name");
    EXPECT_EQ(sdk.defaultApp().name, "default");
}

// The check's completion: on which thread, with which status.
struct Completion {
    // Atomic because the worker sets it while the test thread may read it. The two plain members
    // below are written before it and read only once it is seen to be true.
    std::atomic<bool> ran{false};
    std::thread::id thread;
    DependencyStatus status{};
};

class DependencyCheckTest : public StandInSdkTest,
                            public ::testing::WithParamInterface<DependencyStatus> {};

TEST_P(DependencyCheckTest, CompletesOnAWorkerThreadWithTheConfiguredStatus) {
    StandInSdk sdk(log, finding(GetParam()));
    Completion c;
    sdk.checkAndFixDependencies([&](DependencyStatus s) {
        c.thread = std::this_thread::get_id();
        c.status = s;
        // Set last: whoever sees true also sees the thread and the status written above.
        c.ran = true;
    });
    // The completion refers to local variables, so the test must not go on, let alone return,
    // before it has run.
    sdk.waitForChecks();
    ASSERT_TRUE(c.ran);
    EXPECT_NE(c.thread, std::this_thread::get_id());
    EXPECT_EQ(c.status, GetParam());
}

// Runs the test above once for each status listed; a status added to the enum has to be added here
// too.
INSTANTIATE_TEST_SUITE_P(EveryStatus, DependencyCheckTest,
                         ::testing::Values(DependencyStatus::Available, DependencyStatus::Missing,
                                           DependencyStatus::UpdateRequired,
                                           DependencyStatus::Updating, DependencyStatus::Disabled),
                         statusName);

TEST_F(StandInSdkTest, DefaultsToAvailable) {
    StandInSdk sdk(log);
    Completion c;
    sdk.checkAndFixDependencies([&](DependencyStatus s) {
        c.status = s;
        c.ran = true;
    });
    sdk.waitForChecks();
    ASSERT_TRUE(c.ran);
    EXPECT_EQ(c.status, DependencyStatus::Available);
}

TEST_F(StandInSdkTest, AHeldCheckCompletesOnlyWhenReleased) {
    StandInSdk sdk(log, holdingChecks());
    Completion c;
    sdk.checkAndFixDependencies([&](DependencyStatus) { c.ran = true; });
    // No race with the worker: a held check cannot complete before releaseChecks().
    EXPECT_FALSE(c.ran);
    sdk.releaseChecks();
    sdk.waitForChecks();
    EXPECT_TRUE(c.ran);
}

TEST_F(StandInSdkTest, ACheckStillHeldAtShutdownIsAbandoned) {
    // Declared outside the block so that it is still alive while the SDK is destroyed, when a
    // wrongly run completion would write to it.
    Completion c;
    {
        StandInSdk sdk(log, holdingChecks());
        sdk.checkAndFixDependencies([&](DependencyStatus) { c.ran = true; });
    }
    EXPECT_FALSE(c.ran);
}

TEST_F(StandInSdkTest, ACompletionThatThrowsIsLoggedNotFatal) {
    StandInSdk sdk(log);
    // An exception that left the worker's thread function would end the whole process, so the SDK
    // has to catch it and log its text.
    sdk.checkAndFixDependencies([](DependencyStatus) { throw std::runtime_error("boom"); });
    sdk.waitForChecks();
    EXPECT_TRUE(log.contains("analytics: a dependency check's completion failed: boom"));
}

TEST_F(StandInSdkTest, ACompletionMayStartAnotherCheck) {
    StandInSdk sdk(log);
    std::atomic<int> runs{0};
    sdk.checkAndFixDependencies([&](DependencyStatus) {
        ++runs;
        // Called from inside a completion, so the SDK must not hold a lock there that this call
        // needs.
        sdk.checkAndFixDependencies([&](DependencyStatus) { ++runs; });
    });
    // The wait also covers the check started meanwhile; otherwise the count could still be 1.
    sdk.waitForChecks();
    EXPECT_EQ(runs, 2);
}

TEST_F(StandInSdkTest, ChecksShareOneWorkerThreadHoweverMany) {
    StandInSdk sdk(log);
    std::mutex m;
    std::condition_variable cv;
    int done = 0;
    constexpr int kChecks = 50;
    for (int i = 0; i < kChecks; ++i) {
        sdk.checkAndFixDependencies([&](DependencyStatus) {
            // The lock guards the plain counter, which the worker raises and the test thread reads
            // in its wait.
            const std::lock_guard lock(m);
            ++done;
            cv.notify_all();
        });
    }
    // Like menu visits: nobody waits for the checks, they just finish.
    {
        std::unique_lock lock(m);
        // The condition is tested before sleeping, so it does not matter if all 50 checks have
        // finished by now.
        cv.wait(lock, [&] { return done == kChecks; });
    }
    // At most one, so an SDK that holds no thread once it is idle passes as well.
    EXPECT_LE(sdk.threadsHeld(), 1u);
}

// A headless run: a check completes between the frame that started it and
// the next, never while a frame runs.
TEST_F(StandInSdkTest, BetweenFramesACheckCompletesOnlyInFinishDue) {
    cc::analytics::StandInSettings settings;
    settings.completeBetweenFrames = true;
    StandInSdk sdk(log, settings);
    std::atomic<int> runs{0};
    sdk.checkAndFixDependencies([&](DependencyStatus) {
        ++runs;
        sdk.checkAndFixDependencies([&](DependencyStatus) { ++runs; });
    });
    // In this mode the call itself runs nothing, and neither does a worker, so the count is
    // certain to be 0 without any waiting.
    EXPECT_EQ(runs, 0);
    // Runs only what was due when it was called. The check started inside the completion is left
    // for the second call, which brings the count to 2.
    sdk.finishDue();
    EXPECT_EQ(runs, 1);  // the check it started waits for the next frame
    sdk.finishDue();
    EXPECT_EQ(runs, 2);
}

class EventFileTest : public StandInSdkTest {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        // This override hides the base version, which has to be called to keep the log from
        // echoing.
        StandInSdkTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep the directories of parallel runs apart.
        dir = std::filesystem::temp_directory_path() /
              (std::string("cc-analytics-") + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A file that cannot be opened gives an empty list, not an error.
    static std::vector<std::string> readLines(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(EventFileTest, CollectedEventsAreWrittenAsJsonLinesWithNothingElse) {
    const auto path = dir / "events.jsonl";
    {
        // The inner block ends the SDK's life, and with it the writing, before the file is read.
        StandInSdk sdk(log, writingTo(path.string()));
        sdk.logEvent({"level_start", "level", std::string("Menu")});  // collection off
        sdk.setCollectionEnabled(true);
        sdk.logEvent({"level_end", "level_name", std::string("Cutting Sceen")});
        sdk.logEvent({"GameExitted", "DecoreSceen", 0.5});
    }
    // Exactly the event and its one parameter: no identifier, no time stamp.
    EXPECT_EQ(readLines(path),
              (std::vector<std::string>{
                  R"({"event":"level_end","params":{"level_name":"Cutting Sceen"}})",
                  R"({"event":"GameExitted","params":{"DecoreSceen":0.5}})"}));
}

TEST_F(EventFileTest, NoFileIsWrittenUnlessTheSettingsNameOne) {
    const auto before = std::filesystem::current_path();
    // Works from the empty directory, so that a file written under a relative default name would
    // be found there.
    std::filesystem::current_path(dir);
    {
        StandInSdk sdk(log);
        sdk.setCollectionEnabled(true);
        sdk.logEvent({"level_start", "level", std::string("Menu")});
    }
    // Put back before TearDown removes the directory, so the process is not left in one that no
    // longer exists.
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(EventFileTest, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
    // The parent directory is never made, so opening the file has to fail.
    const auto path = dir / "missing" / "events.jsonl";
    try {
        StandInSdk sdk(log, writingTo(path.string()));
        // Reached only if the constructor did not throw: the error has to come when the SDK is
        // made, not at the first event.
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
}

TEST(SdkInstallation, InstallsForItsLifetimeAndPutsThePreviousBack) {
    cc::Log log;
    log.setEcho(false);
    // Both SDKs are declared ahead of the installations and so outlive them.
    StandInSdk outer(log), inner(log);
    // Nothing may be installed at the start, or the last check would find that SDK again instead
    // of null.
    ASSERT_EQ(cc::analytics::installedSdk(), nullptr);
    {
        cc::analytics::SdkInstallation a(outer);
        EXPECT_EQ(cc::analytics::installedSdk(), &outer);
        {
            cc::analytics::SdkInstallation b(inner);
            EXPECT_EQ(cc::analytics::installedSdk(), &inner);
        }
        // Installations nest like a stack: the end of the inner one brings back the SDK it
        // replaced, not null.
        EXPECT_EQ(cc::analytics::installedSdk(), &outer);
    }
    EXPECT_EQ(cc::analytics::installedSdk(), nullptr);
}

}  // namespace
