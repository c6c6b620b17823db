#include <gtest/gtest.h>

#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/platform/web/FixtureServer.hpp"
#include "tests/support/RunGame.hpp"

namespace {

using cc::test::RunResult;
using cc::test::runGame;
namespace t = cc::testing;

// Game time runs far ahead of real time headless: a frame that did not wait
// would give up on an answer that a window would have shown.
TEST(RepeatableRun, AHeadlessFrameWaitsForAnAnswerThatIsDue) {
    const nlohmann::json routes = {{"/slow", {{"delay", 0.3}, {"body", "show"}}}};
    t::FixtureServer server(routes);
    if (!server.available()) GTEST_SKIP() << server.whyUnavailable();
    const t::ScratchDir dir;
    const nlohmann::json scene = {
        {"name", "Slow Answer"},
        {"objects",
         {{{"name", "Main Camera"}, {"components", {{{"type", "Camera"}}}}},
          {{"name", "cpManager"},
           {"components",
            {{{"type", "cpManager"},
              {"_links", {{{"name", "slow"}, {"statusUrl", server.url("/slow")}}}}}}}}}}};
    const auto scenePath = dir.write("slow.json", scene.dump());
    const auto script = dir.write("slow.txt", "until \"show\" 0.1\n");
    const RunResult r = runGame("--headless --mute --scene '" + scenePath.string() + "' --script '" +
                              script.string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
}

// libcurl names how long a refused connection took.
std::string withoutTimes(const std::string& log) {
    return std::regex_replace(log, std::regex("after [0-9]+ ms"), "after N ms");
}

// From the splash to the menu and a while on it: web answers, the ad
// stand-ins and the analytics check all complete in the same frames each time.
TEST(RepeatableRun, TheSameScriptGivesTheSameLogEveryTime) {
    const t::ScratchDir dir;
    const auto script = dir.write("menu.txt",
                                  "until \"No Interstital was Loaded\" 6\n"
                                  "tap @LoadingScreen\nwait 2.2\ntap @TapToContinue\n"
                                  "until \"Big Banner Ad Loaded\" 5\nwait 1\n");
    std::string first;
    for (int run = 0; run < 5; ++run) {
        const auto log = dir.path() / ("log" + std::to_string(run));
        const RunResult r = runGame("--headless --mute --script '" + script.string() + "' --log '" +
                                  log.string() + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string lines = withoutTimes(cc::test::slurp(log));
        if (run == 0) {
            first = lines;
            EXPECT_NE(first.find("analytics: level_start {level: \"MainMenu\"}"), std::string::npos)
                << first;
        } else {
            EXPECT_EQ(lines, first) << "run " << run;
        }
    }
}

}  // namespace
