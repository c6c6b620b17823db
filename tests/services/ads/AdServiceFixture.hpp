#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/GameTypes.hpp"
#include "platform/ads/AdHost.hpp"
#include "platform/ads/StandInFirstNetwork.hpp"
#include "platform/ads/StandInSecondNetwork.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "services/ads/AdCalls.hpp"
#include "services/analytics/GameConstants.hpp"
#include "tests/game/FreshGameState.hpp"

// An engine with the ad service on a persistent object and the stand-in
// networks set to answer at the next frame, filling as each case needs.
class AdServiceTest : public ::testing::Test {
protected:
    AdServiceTest() {
        engine.log().setEcho(false);
        engine.scenes().loadEmpty("Kitchen");
    }

    // A second network with a long latency stays uninitialised through a test.
    static cc::ads::AdSettings settings(double firstFill, double secondFill,
                                        double secondLatency = 0) {
        cc::ads::AdSettings s;
        s.first.loadLatency = 0;
        s.first.fillRate = s.first.testFillRate = firstFill;
        s.second.loadLatency = secondLatency;
        s.second.fillRate = s.second.testFillRate = secondFill;
        return s;
    }

    // Made inactive first, so the scene-data fields are set before awake and start.
    game::AdCalls& makeService(const cc::ads::AdSettings& s, bool testAds = false,
                               const std::string& name = "AdManager") {
        cc::GameObject& object = engine.graph().create(name);
        object.setActive(false);
        object.add<cc::ads::AdHost>().useSettings(s);
        auto& ads = object.add<game::AdCalls>();
        ads.TestAds = testAds;
        ads.Net2IdAndroid = "1234567";
        ads.Net1_Interstitial_Android = "live/interstitial/1";
        ads.Net1_Interstitial2_Android = "live/interstitial/2";
        ads.Net1_Interstitial3_Android = "live/interstitial/3";
        ads.Net1_Banner_Android1 = "live/banner/1";
        ads.Net1_Banner_Android2 = "live/banner/2";
        ads.Net1_Big_Banner_Android = "live/banner/big";
        ads.Net1_Rewarded_Android = "live/rewarded/1";
        object.setActive(true);
        return ads;
    }

    cc::ads::StandInFirstNetwork& first(game::AdCalls& ads) {
        return static_cast<cc::ads::StandInFirstNetwork&>(ads.host().first());
    }
    cc::ads::StandInSecondNetwork& second(game::AdCalls& ads) {
        return static_cast<cc::ads::StandInSecondNetwork&>(ads.host().second());
    }

    // Initialises and lets the first network's requests and loads come in.
    void initialise(game::AdCalls& ads) {
        ads.initializeSDK();
        first(ads).joinInitialisation();
        engine.step();  // the handed-over requests
        engine.step();  // their completions
    }

    [[nodiscard]] std::size_t count(const std::string& line) const {
        return const_cast<cc::Engine&>(engine).log().count(line);
    }

    game::test::FreshGameState freshState;
    cc::Engine engine{game::registerGameTypes};
};
