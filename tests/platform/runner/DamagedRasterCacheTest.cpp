/*
 * Plays the same short script three times against one raster cache directory: once to fill it,
 * once after every file in it was halved, and once more to see what the second run left behind.
 * Screenshots, file sizes and the game's own output are compared between the runs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/RunGame.hpp"

namespace {

namespace fs = std::filesystem;
using cc::test::runGame;
using cc::test::RunResult;
using cc::test::slurp;

// The first kitchen drawn from rasters that were all cut in half on the disk
// is the kitchen drawn from fresh ones, and the kept files are whole again.
TEST(DamagedRasterCache, TheFirstKitchenIsDrawnRightAndTheFilesAreReplaced) {
    const fs::path dir =
        fs::temp_directory_path() / ("cc-damaged-rasters-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "shot.txt", cache = dir / "rasters";
    // Each call rewrites the script with its own screenshot name but passes the same cache path,
    // so a run finds the files the previous one left.
    auto run = [&](const std::string& shot) {
        std::ofstream(script, std::ios::trunc)
            << "wait 0.5\nscreenshot " << (dir / shot).string() << "\n";
        return runGame("--headless --mute --fresh --seed 1 --scene Kitchen1 --script '" +
                           script.string() + "'",
                       "CC_RASTER_CACHE='" + cache.string() + "'");
    };
    const RunResult fresh = run("fresh.png");
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    std::map<fs::path, std::uintmax_t> whole;
    for (const auto& entry : fs::directory_iterator(cache)) {
        // The full size is noted before the cut, to be compared after the second run.
        whole[entry.path()] = entry.file_size();
        fs::resize_file(entry.path(), entry.file_size() / 2);
    }
    // With an empty cache the checks below would pass without testing anything.
    ASSERT_FALSE(whole.empty());

    const RunResult damaged = run("damaged.png");
    ASSERT_EQ(damaged.status, 0) << damaged.err;
    EXPECT_EQ(slurp(dir / "damaged.png"), slurp(dir / "fresh.png"));
    std::size_t lines = 0;
    // Counts the reports in the output; going on from at + 1 keeps the search from finding the
    // same one again.
    for (std::size_t at = damaged.out.find("is damaged"); at != std::string::npos;
         at = damaged.out.find("is damaged", at + 1))
        ++lines;
    EXPECT_EQ(lines, whole.size()) << damaged.out;
    for (const auto& [path, size] : whole) EXPECT_EQ(fs::file_size(path), size) << path;

    const RunResult again = run("again.png");
    EXPECT_EQ(again.out.find("is damaged"), std::string::npos) << again.out;
    fs::remove_all(dir);
}

}  // namespace
