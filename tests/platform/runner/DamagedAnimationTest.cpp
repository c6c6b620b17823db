/*
 * Runs the whole game against a scratch data directory in which one animation file has been
 * spoiled, and checks the exit status and the error output. Each case supplies a file and a
 * function that damages it; the loop builds a fresh directory, applies the damage, starts the game
 * and compares what it printed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/RunGame.hpp"

namespace {

namespace fs = std::filesystem;
using cc::test::runGame;
using cc::test::RunResult;

struct DamageCase {
    const char* what;
    const char* file;  // under assets/animations
    // Called with the full path of the copied file, which exists and is intact at that moment.
    std::function<void(const fs::path&)> damage;
    const char* problem;
};

// A damaged animation file refuses the game at its start with one line
// naming the file, where it used to leave the first kitchen's next button
// (grown in by its animation) at nothing, so that the stage could never be
// left: the run ends at once instead of waiting.
TEST(DamagedAnimation, TheGameRefusesToStartWithOneLineNamingTheFile) {
    const fs::path source(CC_SOURCE_DIR);
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path data =
        fs::temp_directory_path() / ("cc-damaged-animation-" + std::to_string(getpid()));
    auto cut = [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); };
    const std::vector<DamageCase> cases = {
        {"a clip cut in half", "kitchen/next_in.clip.json", cut, "is not valid JSON"},
        {"a controller cut in half", "kitchen/next_button.controller.json", cut,
         "is not valid JSON"},
        {"an empty clip", "hand_tap.clip.json",
         [](const fs::path& p) { std::ofstream(p, std::ios::trunc); }, "is not valid JSON"},
        {"an unknown field", "arrow.controller.json",
         [](const fs::path& p) { std::ofstream(p, std::ios::trunc) << R"({"statez": []})"; },
         "unknown field"},
        {"a folder for a clip", "kitchen/next_in.clip.json",
         [](const fs::path& p) {
             // The file has to go first, as a directory cannot be created under a name that a file
             // holds.
             fs::remove(p);
             fs::create_directory(p);
         },
         "is not a file"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from nothing, so the damage of the case before cannot be what the game
        // reports.
        fs::remove_all(data);
        fs::create_directories(data / "assets");
        fs::create_directory_symlink(source / "scenes", data / "scenes");
        for (const char* kept : {"sprites", "fonts", "icon.svg"})
            fs::create_symlink(source / "assets" / kept, data / "assets" / kept);
        // Copied, unlike the linked folders above: damage written through a link would land in the
        // source tree.
        fs::copy(source / "assets" / "animations", data / "assets" / "animations",
                 fs::copy_options::recursive);
        const fs::path damaged = data / "assets" / "animations" / c.file;
        c.damage(damaged);

        const RunResult r = runGame("--headless --mute --fresh --data '" + data.string() +
                                    "' --scene Kitchen1 --seconds 30");
        EXPECT_EQ(r.status, 1) << r.err;
        const std::string named =
            "error: the game's data is damaged: animation file " + damaged.string();
        // Searching backwards from position 0 can match only at the very start, so the message
        // must open the output with nothing printed ahead of it.
        EXPECT_EQ(r.err.rfind(named, 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
        // The first line break is also the last character, which rules out a second line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    fs::remove_all(data);
}

}  // namespace
