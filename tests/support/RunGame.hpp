#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace cc::test {

struct RunResult {
    int status = -1;
    std::string out, err;
};

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the real executable from the source folder (or `from`), as a player
// or a CI script would, with `env` (variable settings) in front of it.
// Rasters are not kept on disk, and what the game remembers is kept in the
// run's own folder unless `env` names others: a test leaves nothing behind
// in the user's cache, configuration or state, and reads none of it.
inline RunResult runGame(const std::string& args, const std::string& env = "",
                         const std::string& from = CC_SOURCE_DIR) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("cc-run-" + std::to_string(getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    const std::string command = std::string("cd '") + from + "' && CC_RASTER_CACHE=off " +
                                "XDG_CONFIG_HOME='" + (dir / "config").string() + "' " +
                                "XDG_STATE_HOME='" + (dir / "state").string() + "' " + env + " '" +
                                CC_RUNNER + "' " + args + " >'" + (dir / "out").string() + "' 2>'" +
                                (dir / "err").string() + "'";
    RunResult r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(dir / "out");
    r.err = slurp(dir / "err");
    std::filesystem::remove_all(dir);
    return r;
}

}  // namespace cc::test
