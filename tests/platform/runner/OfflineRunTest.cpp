#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Game.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/ui/Image.hpp"
#include "platform/runner/GameRun.hpp"
#include "platform/runner/Options.hpp"

namespace {

// The game's own loading screen, a second into its bar, headless as the
// tests run it: online unless --offline says otherwise, whatever this
// machine's network does.
TEST(OfflineRun, TheLoadingScreenShowsItsPlainCaptionOnlyWithOffline) {
    struct Case {
        std::vector<std::string> args;
        bool plainCaption, adCaption;
    } cases[] = {
        {{"--headless", "--mute", "--scene", "Loading"}, false, true},
        {{"--headless", "--mute", "--offline", "--scene", "Loading"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[2]);
        cc::Options options = cc::parseOptions(c.args);
        options.dataDir = CC_SOURCE_DIR;
        options.fresh = true;
        cc::GameRun::Settings quiet;
        quiet.echo = cc::LogEcho::Nothing;
        cc::GameRun run(options, game::definition(), quiet);
        for (int frame = 0; frame < 60; ++frame) ASSERT_TRUE(run.runFrame());
        cc::Engine& engine = run.engine();
        EXPECT_EQ(engine.find("loading").component<cc::Image>().enabled(), c.plainCaption);
        EXPECT_EQ(engine.find("loadingAd").component<cc::Image>().enabled(), c.adCaption);
        run.quit();
    }
}

}  // namespace
