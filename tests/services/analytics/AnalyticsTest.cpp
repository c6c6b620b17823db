#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/InstalledSdk.hpp"
#include "platform/analytics/StandInSdk.hpp"
#include "platform/core/Log.hpp"
#include "services/analytics/Analytics.hpp"

namespace {

using cc::analytics::Event;

class AnalyticsTest : public ::testing::Test {
protected:
    // Declaration order matters: the SDK is given the log and the installation the SDK, so each
    // must be built after what it refers to and destroyed before it.
    cc::Log log;
    cc::analytics::StandInSdk sdk{log};
    cc::analytics::SdkInstallation installation{sdk};

    void SetUp() override {
        log.setEcho(false);
        // Collection has to be on for the events to be recorded where the tests look for them.
        sdk.setCollectionEnabled(true);
    }
};

// `what` labels a failure, `call` makes one facade call and `sent` is the whole event it must
// produce.
struct FacadeCase {
    const char* what;
    std::function<void()> call;
    Event sent;
};

TEST_F(AnalyticsTest, EachCallIsOneEventWithExactlyItsNameAndParameter) {
    const std::vector<FacadeCase> cases = {
        {"the menu's start",
         [] { game::Analytics::LogLevelStart("MainMenu"); },
         {"level_start", "level", std::string("MainMenu")}},
        {"a scene that hands over",
         [] { game::Analytics::LogGamePlay("Cutting Sceen"); },
         {"level_end", "level_name", std::string("Cutting Sceen")}},
        {"the quit hook",
         [] { game::Analytics::LogEvent("GameExitted", "DecoreSceen", 1.0f); },
         {"GameExitted", "DecoreSceen", 1.0}},
        // Widened, not rounded to a decimal: the service gets the float's exact value.
        {"a value a float cannot hold exactly",
         [] { game::Analytics::LogEvent("Cat", "Name", 0.1f); },
         {"Cat", "Name", static_cast<double>(0.1f)}},
        {"an empty scene name is still sent",
         [] { game::Analytics::LogGamePlay(""); },
         {"level_end", "level_name", std::string()}},
    };
    for (const FacadeCase& c : cases) {
        // The SDK is shared by the cases and its events pile up, so each case is measured from its
        // own starting count. Exactly one more is allowed: a call sending two events fails even if
        // the last is right.
        const std::size_t before = sdk.events().size();
        c.call();
        const auto events = sdk.events();
        ASSERT_EQ(events.size(), before + 1) << c.what;
        EXPECT_EQ(events.back(), c.sent) << c.what;
    }
}

TEST_F(AnalyticsTest, InitializeSendsNothing) {
    game::Analytics::initialize(true);
    game::Analytics::initialize(false);
    EXPECT_TRUE(sdk.events().empty());
    // An event dropped while collection was off would show up here, so both counts at zero mean
    // that none was tried.
    EXPECT_EQ(sdk.uncollectedCount(), 0u);
    EXPECT_EQ(log.size(), 0u);
}

TEST(AnalyticsWithoutSdk, CallsAreHarmless) {
    // A plain TEST without the fixture, so nothing is installed; an installation left over from
    // elsewhere would make the calls below prove nothing.
    ASSERT_EQ(cc::analytics::installedSdk(), nullptr);
    game::Analytics::LogLevelStart("MainMenu");
    game::Analytics::LogGamePlay("Kitchen1");
    game::Analytics::LogEvent("GameExitted", "Kitchen1", 1.0f);
    game::Analytics::initialize(true);
}

}  // namespace
