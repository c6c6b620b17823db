// Many runs in one process (the soak, the test fixtures) start as a fresh
// process does only if the process-state reset knows every static of the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/Game.hpp"
#include "platform/runner/GameRun.hpp"
#include "platform/runner/ScriptPlayer.hpp"
#include "tests/support/RunGame.hpp"

namespace {

namespace fs = std::filesystem;

struct Static {
    std::string owner;  // the class it belongs to
    std::string name;
    std::string where;  // file:line
};

// Every static data member declared in the game's headers.
std::vector<Static> gameStatics() {
    const std::regex classLine(R"(^\s*(class|struct)\s+(\w+))");
    const std::regex staticLine(
        R"(^\s*static\s+(inline\s+)?([^(=;]*[\s*&])(\w+)\s*(=[^;]*|\{[^;]*)?;)");
    std::vector<Static> found;
    for (const char* folder : {"frame", "stages", "services", "effects"}) {
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(CC_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".hpp") continue;
            std::ifstream in(entry.path());
            // The classes open around a line, with the brace depth each opened at.
            std::vector<std::pair<std::string, int>> owners;
            int depth = 0;
            std::smatch m;
            int n = 0;
            for (std::string line; std::getline(in, line);) {
                ++n;
                if (std::regex_search(line, m, classLine) && line.find(';') == std::string::npos)
                    owners.emplace_back(m[2], depth);
                for (const char c : line) depth += c == '{' ? 1 : c == '}' ? -1 : 0;
                while (!owners.empty() && depth <= owners.back().second &&
                       line.find('}') != std::string::npos)
                    owners.pop_back();
                if (owners.empty() || !std::regex_search(line, m, staticLine)) continue;
                const std::string owner = owners.back().first;
                const std::string type = m[2];
                if (type.find("constexpr") != std::string::npos || type.find("const ") == 0)
                    continue;
                found.push_back(
                    {owner, m[3],
                     fs::relative(entry.path(), CC_SOURCE_DIR).string() + ":" + std::to_string(n)});
            }
        }
    }
    return found;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(ProcessState, TheResetNamesEveryStaticOfTheGame) {
    const std::string reset = cc::test::slurp(fs::path(CC_SOURCE_DIR) / "game/ProcessState.cpp");
    const std::vector<Static> statics = gameStatics();
    // The scan itself works: the kitchen's counters are among what it finds.
    ASSERT_GE(statics.size(), 30u);
    for (const Static& s : statics) {
        const bool named = reset.find(s.owner + "::" + s.name) != std::string::npos ||
                           reset.find(s.owner + "::resetForTests()") != std::string::npos;
        EXPECT_TRUE(named) << s.where << ": " << s.owner << "::" << s.name
                           << " is not reset in game/ProcessState.cpp";
    }
}

// The whole game played once in this process, then again: the second run
// logs, line for line, what the game logs in a fresh process.
TEST(ProcessState, ASecondWholeGameInOneProcessLogsWhatAFreshProcessLogs) {
    const fs::path dir = fs::temp_directory_path() / ("cc-state-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string script = "tests/playthrough/game.txt";
    const cc::test::RunResult fresh =
        cc::test::runGame("--headless --mute --fresh --seed 1 --script " + script + " --log '" +
                          (dir / "fresh.log").string() + "'");
    ASSERT_EQ(fresh.status, 0) << fresh.err;

    cc::Options options;
    options.headless = true;
    options.mute = true;
    options.fresh = true;
    options.dataDir = CC_SOURCE_DIR;
    options.seed = 1;
    options.script = std::string(CC_SOURCE_DIR) + "/" + script;
    cc::GameRun::Settings quiet;
    quiet.echo = cc::LogEcho::Nothing;
    for (const char* log : {"first.log", "second.log"}) {
        options.logFile = (dir / log).string();
        cc::GameRun run(options, game::definition(), quiet);
        run.runToEnd();
        run.quit();
        ASSERT_TRUE(run.script()->finished() && !run.script()->failed())
            << log << ": " << run.script()->failure();
    }
    EXPECT_EQ(lines(cc::test::slurp(dir / "second.log")),
              lines(cc::test::slurp(dir / "fresh.log")));
    fs::remove_all(dir);
}

}  // namespace
