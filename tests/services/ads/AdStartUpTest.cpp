#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "game/GameTypes.hpp"
#include "platform/ads/AdHost.hpp"
#include "platform/ads/StandInFirstNetwork.hpp"
#include "platform/ads/StandInSecondNetwork.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/SceneGraph.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "services/ads/AdCalls.hpp"
#include "tests/game/FreshGameState.hpp"

namespace {

std::size_t adServices(cc::Engine& engine) {
    std::size_t n = 0;
    for (const auto* roots : {&engine.graph().sceneRoots(), &engine.graph().persistentRoots()})
        for (const cc::GameObject* root : *roots)
            if (!root->destroyed() && root->get<game::AdCalls>()) ++n;
    return n;
}

// A run started at any scene of the shipped build list has the one ad
// service the menu makes, started once with the menu's consent: its banner
// is asked for as if the run had come through the menu.
TEST(AdStartUp, ARunStartedAtAnyBuiltSceneHasOneStartedAdService) {
    for (int index : {0, 1, 2, 7}) {
        SCOPED_TRACE(index);
        game::test::FreshGameState fresh;
        cc::Engine engine(game::registerGameTypes);
        engine.log().setEcho(false);
        engine.scenes().loadBuildList(std::string(CC_SOURCE_DIR) + "/scenes/build.json");
        ASSERT_TRUE(engine.scenes().startAt(index));
        ASSERT_NE(game::AdCalls::instance, nullptr);
        game::AdCalls& ads = *game::AdCalls::instance;
        static_cast<cc::ads::StandInFirstNetwork&>(ads.host().first()).joinInitialisation();
        engine.run(0.5);

        EXPECT_EQ(game::AdCalls::instance, &ads);
        EXPECT_TRUE(ads.object().persistent());
        EXPECT_EQ(adServices(engine), 1u);
        const auto& second = static_cast<cc::ads::StandInSecondNetwork&>(ads.host().second());
        ASSERT_EQ(second.metaDataSent().size(), 1u);
        EXPECT_EQ(second.metaDataSent()[0].entries().at("consent"), true);
        EXPECT_NE(ads.bannerView1, nullptr);
        EXPECT_EQ(engine.log().errorCount(), 0u);
    }
}

}  // namespace
