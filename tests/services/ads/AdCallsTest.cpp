#include <gtest/gtest.h>

#include <thread>

#include "tests/services/ads/AdServiceFixture.hpp"

namespace {

using cc::ads::AdLayer;

// joinInitialisation comes before the checks, so the completion is known to be waiting in the
// main-thread queue. No frame has run yet, so a "Loading" line at this point would mean the
// service acted on the network's thread.
TEST_F(AdServiceTest, InitCompleteRequestsAtTheNextFrameOnTheMainThread) {
    auto& ads = makeService(settings(1, 1));
    std::thread::id ranOn;
    ads.initializeSDK();
    first(ads).joinInitialisation();
    // The completion has come from the network's thread: handed over, not acted on.
    EXPECT_EQ(count("Loading the rewarded ad."), 0u);
    EXPECT_EQ(first(ads).mainThread().pending(), 1u);
    // Queued behind the completion, so one step drains both and the probe tells which thread ran
    // them. ranOn starts as the id of no thread, so the comparison also fails if the probe never
    // runs.
    first(ads).mainThread().post([&] { ranOn = std::this_thread::get_id(); });
    engine.step();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    const auto lines = engine.log().lines();
    std::vector<std::string> requests;
    for (const auto& l : lines)
        if (l.text.rfind("Loading", 0) == 0 || l.text.find("Req") != std::string::npos)
            requests.push_back(l.text);
    // Comparing the whole list fixes the order and rules out extra requests. TwoBanners is not set
    // here, and no "Banner Ad 2 Req" appears.
    EXPECT_EQ(requests, (std::vector<std::string>{
                            "Loading the rewarded ad.", "Loading the interstitial ad1.",
                            "Loading the interstitial ad2.", "Loading the interstitial ad3.",
                            "Banner Ad 1 Req", "Big Banner Ad Req"}));
}

TEST_F(AdServiceTest, TwoBannersRequestsTheSecondLast) {
    auto& ads = makeService(settings(1, 1));
    // Has to be set before initialise, because the banner requests go out in the frames that
    // initialise steps.
    ads.TwoBanners = true;
    initialise(ads);
    const auto lines = engine.log().lines();
    ASSERT_TRUE(ads.bannerView2);
    EXPECT_EQ(count("Banner Ad 2 Req"), 1u);
}

TEST_F(AdServiceTest, SlotOneEmptySlotTwoReadyShowsSlotTwoAndRequestsNothing) {
    auto& ads = makeService(settings(1, 1));
    initialise(ads);
    // Slot 2 must be ready beforehand, or the test could not tell falling through to it from
    // having nothing to show.
    ASSERT_TRUE(ads.interstitial2 && ads.interstitial2->canShow());
    ads.interstitial1.reset();
    // A copied handle, so that the ad can still be questioned after the show whatever the service
    // does with its field.
    const auto slot2 = ads.interstitial2;
    // initialise has already logged a load for each of the three slots, so only lines after this
    // mark count as new requests.
    const std::size_t mark = engine.log().size();
    ads.showInterstitial();
    EXPECT_TRUE(ads.host().layer().fullScreenShowing());
    EXPECT_FALSE(slot2->canShow());  // the one shown
    EXPECT_TRUE(ads.interstitial3->canShow());
    EXPECT_FALSE(engine.log().containsSince(mark, "Loading the interstitial ad1."));
    EXPECT_FALSE(engine.log().containsSince(mark, "Loading the interstitial ad2."));
    EXPECT_FALSE(engine.log().containsSince(mark, "Loading the interstitial ad3."));
}

TEST_F(AdServiceTest, NoSlotReadyAndSecondNetworkNotInitialised) {
    // With a fill of 0 no first-network load succeeds, and the latency of 3600 keeps the second
    // network uninitialised for the few frames run here.
    auto& ads = makeService(settings(0, 1, 3600));
    initialise(ads);  // nothing fills; the second network is still coming up
    ads.interstitial1.reset();
    ASSERT_FALSE(ads.interstitial1 || ads.interstitial2 || ads.interstitial3);
    ASSERT_FALSE(ads.host().second().isInitialised());
    const std::size_t mark = engine.log().size();
    ads.showInterstitial();
    EXPECT_TRUE(engine.log().containsSince(mark, "No Interstital was Loaded"));
    EXPECT_TRUE(engine.log().containsSince(mark, "Loading the interstitial ad1."));
    EXPECT_TRUE(engine.log().containsSince(mark, "Loading the interstitial ad2."));
    EXPECT_TRUE(engine.log().containsSince(mark, "Loading the interstitial ad3."));
    EXPECT_FALSE(ads.host().layer().fullScreenShowing());
    // The second network's refusal is looked for one frame after the call, while the three new
    // slot requests were already in the log when showInterstitial returned.
    engine.step();
    // The placement was asked for (refused: not initialised yet).
    EXPECT_TRUE(engine.log().containsSince(
        mark,
        "Second network ad failed to load: Interstitial_Android: The SDK is not initialised."));
}

TEST_F(AdServiceTest, ClosedInterstitialLoadsItsSlotAgain) {
    auto& ads = makeService(settings(1, 1));
    initialise(ads);
    ads.showInterstitial();
    ASSERT_TRUE(ads.host().layer().closeFullScreen());
    EXPECT_EQ(count("Interstitial ad1 full screen content closed."), 1u);
    // One load from initialise and one from the close. No frame is stepped afterwards, so the new
    // ad cannot have arrived and the slot is still empty below.
    EXPECT_EQ(count("Loading the interstitial ad1."), 2u);
    EXPECT_FALSE(ads.interstitial1);
}

TEST_F(AdServiceTest, FailedLoadsAreErrorsWithTheNetworksText) {
    auto s = settings(0, 1);
    s.first.failureText = "No fill.";
    auto& ads = makeService(s);
    initialise(ads);
    EXPECT_EQ(count("interstitial ad2 failed to load an ad with error : No fill."), 1u);
    EXPECT_EQ(count("Rewarded ad failed to load an ad with error : No fill."), 1u);
    EXPECT_FALSE(ads.isRewardedAdLoaded);
    // A lower bound: the three interstitial slots and the rewarded ad already make four failed
    // loads, and other failing requests may add to them.
    EXPECT_GE(engine.log().errorCount(), 4u);
}

// One row of the rewarded table. The two counts are taken straight after the call, before any
// video has been watched, so a row that shows an ad expects 0 successes and 0 failures.
struct RewardedCase {
    const char* name;
    double firstFill;
    bool secondReady;
    bool replacing;  // the first network's ad was shown and is being replaced
    int successes, failures;
    bool shows;
};

class RewardedTest : public AdServiceTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedTest, ShowRewardedAd) {
    const RewardedCase& c = GetParam();
    auto& ads = makeService(settings(c.firstFill, 1, c.secondReady ? 0 : 3600));
    initialise(ads);
    // Gives the second network frames to initialise and load. With its latency at 3600 three
    // frames would change nothing, so those rows skip the wait.
    for (int i = 0; i < 3 && c.secondReady; ++i) engine.step();
    if (c.replacing) {
        ASSERT_TRUE(ads.rewardedAd);
        ads.rewardedAd->destroy();
        ads.rewardedAd.reset();  // as after a show, before the new one has loaded
    }
    int successes = 0, failures = 0;
    const std::size_t mark = engine.log().size();
    ads.ShowRewardedAd([&] { ++successes; }, [&] { ++failures; });
    EXPECT_EQ(successes, c.successes);
    EXPECT_EQ(failures, c.failures);
    EXPECT_EQ(ads.host().layer().fullScreenShowing(), c.shows);
    // A new load is expected exactly when the call failed: the first row has 1 failure and must
    // log a request after the mark, the other three have 0 and must not.
    EXPECT_EQ(engine.log().containsSince(mark, "Loading the rewarded ad."), c.failures > 0);
}

// The first and last rows both find no first-network ad, yet differ: with nothing loaded anywhere
// the failure callback runs once, while during a replacement neither callback runs and nothing is
// shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedTest,
    ::testing::Values(RewardedCase{"NothingAnywhereFailsAtOnce", 0, false, false, 0, 1, false},
                      RewardedCase{"FirstNetworkReadyShows", 1, false, false, 0, 0, true},
                      RewardedCase{"SecondNetworkStandsIn", 0, true, false, 0, 0, true},
                      RewardedCase{"BeingReplacedShowsNothing", 1, false, true, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each row expects exactly one callback, success or failure, once the video has been closed.
struct SecondRewardCase {
    const char* name;
    bool watchToEnd;
    int successes, failures;
};

class SecondRewardTest : public AdServiceTest,
                         public ::testing::WithParamInterface<SecondRewardCase> {};

TEST_P(SecondRewardTest, OnlyAWatchedVideoPays) {
    const SecondRewardCase& c = GetParam();
    // A first-network fill of 0 leaves the rewarded ad to the second network, whose default
    // latency of 0 lets it get ready within the frames below.
    auto& ads = makeService(settings(0, 1));
    initialise(ads);
    for (int i = 0; i < 3; ++i) engine.step();
    ASSERT_TRUE(ads.host().second().isInitialised());
    int successes = 0, failures = 0;
    ads.ShowRewardedAd([&] { ++successes; }, [&] { ++failures; });
    ASSERT_TRUE(ads.host().layer().fullScreenShowing());
    // Runs the video for its full length before closing. The skipped case closes at time 0 and
    // must end in the failure callback.
    if (c.watchToEnd) ads.host().layer().advance(ads.host().adSettings().rewardLength);
    ads.host().layer().closeFullScreen();
    EXPECT_EQ(successes, c.successes);
    EXPECT_EQ(failures, c.failures);
    // Logged once in both cases, so this line marks the end of the showing and does not prove that
    // a reward was given.
    EXPECT_EQ(count("Second network rewarded ad completed."), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondRewardTest,
                         ::testing::Values(SecondRewardCase{"Watched", true, 1, 0},
                                           SecondRewardCase{"Skipped", false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdServiceTest, FirstNetworkRewardComesOnlyAtTheEnd) {
    auto& ads = makeService(settings(1, 1));
    initialise(ads);
    int successes = 0, failures = 0;
    ads.ShowRewardedAd([&] { ++successes; }, [&] { ++failures; });
    AdLayer& layer = ads.host().layer();
    layer.advance(ads.host().adSettings().rewardLength / 2);
    EXPECT_EQ(successes, 0);
    // Half a length plus a whole one puts the video at 1.5 times its length, past the end, and the
    // reward must still come just once.
    layer.advance(ads.host().adSettings().rewardLength);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(count("Rewarded Ad Reward Given"), 1u);
    layer.closeFullScreen();
    EXPECT_EQ(count("Rewarded ad full screen content closed."), 1u);
    // The first request came from initialise, the second belongs to the replacement for the ad
    // just shown.
    EXPECT_EQ(count("Loading the rewarded ad."), 2u);
    EXPECT_TRUE(ads.isRewardedAdLoaded);  // stays set while the ad is replaced
    EXPECT_EQ(failures, 0);
}

TEST_F(AdServiceTest, AThrowingActionIsLoggedAndTheServiceGoesOn) {
    auto& ads = makeService(settings(0, 1, 3600));
    initialise(ads);
    // Neither network has an ad, so the failure callback runs and throws. An exception leaving
    // ShowRewardedAd would fail the test here; it must become a logged error instead.
    ads.ShowRewardedAd([] {}, [] { throw std::runtime_error("the reward shop is shut"); });
    EXPECT_GE(engine.log().errorCount(), 1u);
    EXPECT_EQ(count("Second network was not ready for a rewarded ad."), 1u);
}

// The three strings are read only when testAds is true; otherwise the expected values are the live
// identifiers that makeService wrote.
struct TestModeCase {
    bool testAds;
    const char* interstitial;
    const char* banner;
    const char* rewarded;
};

class TestModeTest : public AdServiceTest, public ::testing::WithParamInterface<TestModeCase> {};

// No initialise is needed, since the replacement happens when makeService activates the object. In
// test mode the three interstitial slots share one identifier, and so do the two banners and the
// big banner.
TEST_P(TestModeTest, StartReplacesTheSevenIdentifiersOnlyInTestMode) {
    const auto& c = GetParam();
    auto& ads = makeService(settings(1, 1), c.testAds);
    EXPECT_EQ(ads.Net1_Interstitial_Android, c.testAds ? c.interstitial : "live/interstitial/1");
    EXPECT_EQ(ads.Net1_Interstitial2_Android, c.testAds ? c.interstitial : "live/interstitial/2");
    EXPECT_EQ(ads.Net1_Interstitial3_Android, c.testAds ? c.interstitial : "live/interstitial/3");
    EXPECT_EQ(ads.Net1_Banner_Android1, c.testAds ? c.banner : "live/banner/1");
    EXPECT_EQ(ads.Net1_Banner_Android2, c.testAds ? c.banner : "live/banner/2");
    EXPECT_EQ(ads.Net1_Big_Banner_Android, c.testAds ? c.banner : "live/banner/big");
    EXPECT_EQ(ads.Net1_Rewarded_Android, c.testAds ? c.rewarded : "live/rewarded/1");
}

INSTANTIATE_TEST_SUITE_P(Modes, TestModeTest,
                         ::testing::Values(TestModeCase{true, "test/interstitial/0001",
                                                        "test/banner/0001", "test/rewarded/0001"},
                                           TestModeCase{false, "", "", ""}));

TEST_F(AdServiceTest, ASecondServiceDestroysItsOwnObject) {
    auto& ads = makeService(settings(1, 1));
    auto& copy = makeService(settings(1, 1), false, "AdManager (copy)");
    // The address is taken while the copy still exists. Its destroyed flag is read before the next
    // step removes the object, and the pointer is not used after that.
    cc::GameObject* copyObject = &copy.object();
    EXPECT_EQ(game::AdCalls::instance, &ads);
    EXPECT_TRUE(copyObject->destroyed());
    EXPECT_TRUE(ads.object().persistent());
    engine.step();
    EXPECT_EQ(engine.graph().find("AdManager (copy)"), nullptr);
    EXPECT_EQ(game::AdCalls::instance, &ads);
    // A scene change would take an ordinary object with it; the first service stays because its
    // object is persistent.
    engine.scenes().loadEmpty("Cutting");
    EXPECT_NE(engine.graph().find("AdManager"), nullptr);
}

TEST_F(AdServiceTest, BigBannerWaitsForItsLoadAndEachLoadHidesIt) {
    auto s = settings(1, 1);
    // A latency of 1 leaves a gap between request and load, so that showBigBanner can be called
    // inside it.
    s.first.loadLatency = 1;
    auto& ads = makeService(s);
    ads.initializeSDK();
    first(ads).joinInitialisation();
    engine.step();
    ASSERT_TRUE(ads.BigBannerView);
    ads.showBigBanner();  // before its load: nothing
    AdLayer& layer = ads.host().layer();
    // Looks for the big banner by its size kind, because the ordinary banner may be visible at the
    // same time and a plain count would not tell them apart.
    const auto bigShown = [&] {
        for (const auto& b : layer.visibleBanners({1500, 1000}))
            if (b.size == cc::ads::AdSizeKind::MediumRectangle) return true;
        return false;
    };
    // Just past the latency of 1. The banner is loaded but still hidden, so the early show call
    // was dropped and not kept for later.
    engine.run(1.1);
    EXPECT_TRUE(ads.isBigBannerLoaded);
    EXPECT_FALSE(bigShown());
    ads.showBigBanner();
    EXPECT_TRUE(bigShown());
    ads.BigBannerView->load({});  // a loaded report while shown
    engine.run(1.1);
    EXPECT_EQ(count("Big Banner Ad Loaded"), 2u);
    EXPECT_FALSE(bigShown());
}

TEST_F(AdServiceTest, RemoveBannerTakesBothDown) {
    auto& ads = makeService(settings(1, 1));
    ads.TwoBanners = true;
    initialise(ads);
    // The two ordinary banners only: the big banner has been requested as well but no one has
    // shown it.
    EXPECT_EQ(ads.host().layer().visibleBanners({1500, 1000}).size(), 2u);
    ads.RemoveBanner();
    EXPECT_TRUE(ads.host().layer().visibleBanners({1500, 1000}).empty());
    EXPECT_TRUE(ads.bannerView1);  // the fields keep their values
}

}  // namespace
