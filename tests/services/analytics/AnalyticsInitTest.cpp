/*
 * Checks that adding an AnalyticsInit component starts the SDK's dependency check, and that the
 * check's completion, on another thread, either switches collection on and stores the default app
 * in `app` or logs one error. A test installs an SDK, places the component, then calls
 * waitForChecks before it relies on what the completion wrote. holdingChecks keeps a check open
 * until releaseChecks, which makes the state in between visible.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "game/GameTypes.hpp"
#include "platform/analytics/InstalledSdk.hpp"
#include "platform/analytics/StandInSdk.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "services/analytics/AnalyticsInit.hpp"
#include "tests/game/FreshGameState.hpp"
#include "tests/platform/analytics/AnalyticsTestSupport.hpp"

namespace {

using cc::analytics::DependencyStatus;
using cc::analytics::StandInSdk;
using namespace cc::analytics::testing;

// The engine first, so that the SDK (which writes to the engine's log from its
// worker) goes first, as in the program.
class AnalyticsInitTest : public ::testing::Test {
protected:
    game::test::FreshGameState freshState;
    cc::Engine engine{game::registerGameTypes};
    // Optional so that each test can choose its SDK settings before construction, or install none
    // at all.
    std::optional<StandInSdk> sdk;
    std::optional<cc::analytics::SdkInstallation> installation;

    void SetUp() override { engine.log().setEcho(false); }
    // The installation refers to the SDK and so has to end first. Both are gone before the engine,
    // whose log the SDK holds.
    void TearDown() override {
        installation.reset();
        sdk.reset();
    }

    // Call this before place(): the check starts as the component is added, with no frame needed,
    // and uses the SDK installed at that moment.
    void install(StandInSdk::Settings settings = {}) {
        sdk.emplace(engine.log(), settings);
        installation.emplace(*sdk);
    }
    game::AnalyticsInit& place() {
        return engine.graph().create("Analytics").add<game::AnalyticsInit>();
    }
};

class FailedCheckTest : public AnalyticsInitTest,
                        public ::testing::WithParamInterface<DependencyStatus> {};

// The log must hold one line in all, so a failed check may not add notes of its own beside the
// error. The size is asserted before lines[0] is read.
TEST_P(FailedCheckTest, LogsOneErrorNamingTheSdkAndStatusAndLeavesCollectionOff) {
    install(finding(GetParam()));
    game::AnalyticsInit& init = place();
    sdk->waitForChecks();

    EXPECT_FALSE(sdk->collectionEnabled());
    EXPECT_EQ(init.app->load(), nullptr);
    const auto lines = engine.log().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].error);
    EXPECT_EQ(lines[0].text, "stand-in analytics SDK is not available: " +
                                 std::string(cc::analytics::toString(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(EveryFailure, FailedCheckTest,
                         ::testing::Values(DependencyStatus::Missing,
                                           DependencyStatus::UpdateRequired,
                                           DependencyStatus::Updating, DependencyStatus::Disabled),
                         statusName);

TEST_F(AnalyticsInitTest, AnAvailableCheckStoresTheDefaultAppAndSwitchesCollectionOn) {
    install();
    game::AnalyticsInit& init = place();
    sdk->waitForChecks();

    EXPECT_TRUE(sdk->collectionEnabled());
    // Compares addresses: the slot must point at the SDK's own app object, not at an equal one.
    EXPECT_EQ(init.app->load(), &sdk->defaultApp());
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(AnalyticsInitTest, NothingIsSwitchedOnBeforeTheCheckCompletes) {
    install(holdingChecks());
    game::AnalyticsInit& init = place();
    // Lets the main loop run for a while with the check held, so a component that switched
    // collection on from a frame update would be caught.
    engine.run(0.5);
    EXPECT_FALSE(sdk->collectionEnabled());
    EXPECT_EQ(init.app->load(), nullptr);

    sdk->releaseChecks();
    sdk->waitForChecks();
    EXPECT_TRUE(sdk->collectionEnabled());
    EXPECT_EQ(init.app->load(), &sdk->defaultApp());
}

// The main loop goes on while the check completes, and may look at `app` at
// any moment: under ThreadSanitizer this is where an unguarded field shows.
TEST_F(AnalyticsInitTest, TheMainLoopMayReadAppWhileTheCheckCompletes) {
    install(holdingChecks());
    game::AnalyticsInit& init = place();
    // Must come before the loop, which ends only when the completion has switched collection on.
    sdk->releaseChecks();
    while (!sdk->collectionEnabled()) {
        engine.step();
        static_cast<void>(init.app->load());
    }
    // The collection flag alone does not prove that the app has been stored too, so the check is
    // joined before the final comparison.
    sdk->waitForChecks();
    EXPECT_EQ(init.app->load(), &sdk->defaultApp());
}

// Records the thread of each call the completion makes into the SDK.
class ThreadProbeSdk final : public cc::analytics::Sdk {
public:
    // Keeps only a reference, so the inner SDK must outlive the probe.
    explicit ThreadProbeSdk(StandInSdk& inner) : m_inner(inner) {}

    std::string_view name() const override { return m_inner.name(); }
    std::string_view levelStartEvent() const override { return m_inner.levelStartEvent(); }
    std::string_view levelEndEvent() const override { return m_inner.levelEndEvent(); }
    std::string_view levelParameter() const override { return m_inner.levelParameter(); }
    std::string_view levelNameParameter() const override { return m_inner.levelNameParameter(); }
    void logEvent(cc::analytics::Event event) override { m_inner.logEvent(std::move(event)); }
    // The completion is passed on untouched and so runs on the inner SDK's thread, but its calls
    // go to the installed SDK, which is the probe.
    void checkAndFixDependencies(std::function<void(DependencyStatus)> completion) override {
        m_inner.checkAndFixDependencies(std::move(completion));
    }
    const cc::analytics::AppInstance& defaultApp() const override { return m_inner.defaultApp(); }
    void setCollectionEnabled(bool enabled) override {
        enabledOn = std::this_thread::get_id();
        m_inner.setCollectionEnabled(enabled);
    }
    bool collectionEnabled() const override { return m_inner.collectionEnabled(); }

    std::thread::id enabledOn;  // read after the check has been joined

private:
    StandInSdk& m_inner;
};

// Declared in the order inner, probe, installation, so that they are torn down in reverse and
// nothing refers to an object already gone.
TEST_F(AnalyticsInitTest, TheCompletionRunsOnAnotherThreadThanTheMainLoop) {
    StandInSdk inner(engine.log());
    ThreadProbeSdk probe(inner);
    cc::analytics::SdkInstallation probeInstalled(probe);
    place();
    inner.waitForChecks();
    // A default id would mean setCollectionEnabled was never called, and the comparison below
    // would then pass without proving anything.
    EXPECT_NE(probe.enabledOn, std::thread::id());
    EXPECT_NE(probe.enabledOn, std::this_thread::get_id());
}

TEST_F(AnalyticsInitTest, AComponentDestroyedBeforeTheCheckFinishesIsSafe) {
    install(holdingChecks());
    game::AnalyticsInit& init = place();
    // Shares ownership of the slot, because init must not be touched once its object is destroyed.
    // The completion writes to this shared slot and does not need the component.
    const std::shared_ptr<cc::analytics::AppSlot> app = init.app;
    init.object().destroy();
    engine.step();  // the destroy takes effect
    ASSERT_EQ(engine.graph().find("Analytics"), nullptr);

    sdk->releaseChecks();
    sdk->waitForChecks();
    // The check still switches the SDK on: the component's scene is gone, the SDK is not.
    EXPECT_TRUE(sdk->collectionEnabled());
    EXPECT_EQ(app->load(), &sdk->defaultApp());
}

TEST_F(AnalyticsInitTest, TheEngineEndingWithACheckStillOpenIsSafe) {
    {
        // On leaving the block the locals go in reverse: the installation, the SDK with its check
        // still held, then the engine whose log it was given. The test passes if that finishes
        // without a hang or a crash.
        cc::Engine shortLived{game::registerGameTypes};
        shortLived.log().setEcho(false);
        StandInSdk held(shortLived.log(), holdingChecks());
        cc::analytics::SdkInstallation installed(held);
        shortLived.graph().create("Analytics").add<game::AnalyticsInit>();
    }
    SUCCEED();
}

// Two components on one SDK give two checks and so two errors; a repeated failure is not merged
// into one.
TEST_F(AnalyticsInitTest, EachStartRunsItsOwnCheck) {
    install(finding(DependencyStatus::Missing));
    place();
    place();
    sdk->waitForChecks();
    EXPECT_EQ(engine.log().errorCount(), 2u);
}

// install() is not called, so the component finds no SDK. It says so in an ordinary log line,
// already there when place() returns, and not as an error.
TEST_F(AnalyticsInitTest, WithoutAnSdkItSaysSoAndDoesNothingElse) {
    place();
    EXPECT_TRUE(engine.log().contains("analytics: no SDK is installed, collection stays off"));
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

}  // namespace
