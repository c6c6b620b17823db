#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/App.hpp"
#include "services/ads/DisableAdUi.hpp"
#include "services/ads/MeroAdHandler.hpp"
#include "tests/services/ads/AdServiceFixture.hpp"

namespace {

using game::MeroAdHandler;

struct Sent {
    std::string category, name;
    float value;
};

// The consent entry is checked before the initialisation is joined, so it does not depend on the
// first network's completion. The second call passes the opposite consent and must neither send it
// nor start new loads.
TEST_F(AdServiceTest, InitializeSdkSendsConsentFirstAndOnlyOnce) {
    auto& ads = makeService(settings(1, 1));
    MeroAdHandler::initializeSDK(true);
    ASSERT_EQ(second(ads).metaDataSent().size(), 1u);
    EXPECT_EQ(second(ads).metaDataSent()[0].category(), "gdpr");
    EXPECT_EQ(second(ads).metaDataSent()[0].entries().at("consent"), true);
    first(ads).joinInitialisation();
    engine.run(0.1);
    const std::size_t mark = engine.log().size();
    MeroAdHandler::initializeSDK(false);
    first(ads).joinInitialisation();
    engine.run(0.1);
    EXPECT_EQ(second(ads).metaDataSent().size(), 1u);
    EXPECT_FALSE(engine.log().containsSince(mark, "Loading the rewarded ad."));
}

TEST_F(AdServiceTest, WithoutAServiceInitializeStopsAfterTheGuard) {
    // With no service the call fails inside guard, which returns false and leaves one error in the
    // log.
    EXPECT_TRUE(engine.guard("initializeSDK", [] { MeroAdHandler::initializeSDK(true); }) == false);
    EXPECT_TRUE(game::GameConstants::firstTimeCheck);
    EXPECT_EQ(engine.log().errorCount(), 1u);
}

TEST_F(AdServiceTest, QuitSendsGameExittedWithTheActiveScene) {
    engine.scenes().loadEmpty("DecoreSceen");
    std::vector<Sent> sent;
    MeroAdHandler::RunOnStart(engine, [&](const std::string& c, const std::string& n, float v) {
        sent.push_back({c, n, v});
    });
    // An ordinary frame must send nothing; only the quit notification does.
    engine.step();
    EXPECT_TRUE(sent.empty());
    engine.app().notifyQuit();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].category, "GameExitted");
    EXPECT_EQ(sent[0].name, "DecoreSceen");
    EXPECT_EQ(sent[0].value, 1.0f);
}

TEST_F(AdServiceTest, FacadeForwardsToTheService) {
    auto& ads = makeService(settings(1, 1));
    MeroAdHandler::initializeSDK(true);
    first(ads).joinInitialisation();
    engine.run(0.1);
    MeroAdHandler::showMREC();
    // The ordinary banner and the big one make 2; hiding the big one leaves 1.
    EXPECT_EQ(ads.host().layer().visibleBanners({1500, 1000}).size(), 2u);
    MeroAdHandler::hideMREC();
    EXPECT_EQ(ads.host().layer().visibleBanners({1500, 1000}).size(), 1u);
    MeroAdHandler::showBanner();
    MeroAdHandler::loadRewaredVideo();
    // No frame runs between this load and the show, so the requested ad cannot have arrived. The
    // full screen seen further down is therefore the interstitial's.
    MeroAdHandler::showRewardedVideo();
    EXPECT_FALSE(ads.host().layer().fullScreenShowing());
    MeroAdHandler::showSuccessInterstitial();
    EXPECT_TRUE(ads.host().layer().fullScreenShowing());
    MeroAdHandler::hideBanner();
    EXPECT_TRUE(ads.host().layer().visibleBanners({1500, 1000}).empty());
}

TEST(DisableAdUiTest, ShowsForAWhileAfterEachActivation) {
    game::test::FreshGameState freshState;
    cc::Engine engine{game::registerGameTypes};
    engine.log().setEcho(false);
    engine.scenes().loadEmpty("Loading");
    cc::GameObject& badge = engine.graph().create("AdBadge");
    badge.add<game::DisableAdUi>();
    // A showing lasts 1.0: still active at 0.9, gone after another 0.1. The second round starts
    // from the reactivation at the end of the first.
    for (int round = 0; round < 2; ++round) {
        engine.run(0.9);
        EXPECT_TRUE(badge.activeSelf()) << round;
        engine.run(0.1);
        EXPECT_FALSE(badge.activeSelf()) << round;
        badge.setActive(true);
    }
    // Switched off and on again early: the new showing gets its whole time.
    engine.run(0.4);
    badge.setActive(false);
    badge.setActive(true);
    // This showing began 0.4 before the switch. Had the old time carried on, the badge would have
    // gone after 0.6 more, so being active at 0.9 proves a fresh start.
    engine.run(0.9);
    EXPECT_TRUE(badge.activeSelf());
    engine.run(0.1);
    EXPECT_FALSE(badge.activeSelf());
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

}  // namespace
