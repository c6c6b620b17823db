/*
 * Checks that the silent back end learns clip lengths from real sound files, so that waiting for a
 * sound takes as long without a device as with one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/audio/sdl/ClipLengths.hpp"
#include "platform/core/Log.hpp"
#include "tests/platform/audio/sdl/ToneFile.hpp"

namespace {

namespace fs = std::filesystem;

TEST(ClipLengths, TheSilentBackEndWaitsAsLongAsEachFilePlays) {
    const fs::path dir =
        fs::temp_directory_path() / ("cc-cliplengths-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    cctest::writeTone(dir / "long.wav", 2.5);
    cctest::writeTone(dir / "short.wav", 0.05);
    std::ofstream(dir / "broken.wav") << "not a wave";
    std::ofstream(dir / "notes.txt") << "not a sound at all";

    cc::Log log;
    log.setEcho(false);
    // The clock may stand still, since lengths are looked up and nothing is played.
    cc::SilentAudioBackend silent([] { return cc::Ticks{0}; });
    // Two lengths are learned, from the long and the short tone. The broken file is tried,
    // reported and not counted; the text file is passed over.
    EXPECT_EQ(cc::learnClipLengths(silent, dir.string(), log), 2);
    EXPECT_NEAR(silent.clipLength("long"), 2.5, 1e-3);
    // A clip may be asked for with or without its extension.
    EXPECT_NEAR(silent.clipLength("long.wav"), 2.5, 1e-3);
    EXPECT_NEAR(silent.clipLength("short"), 0.05, 1e-3);
    EXPECT_EQ(silent.clipLength("broken"), cc::SilentAudioBackend::kDefaultClipSeconds);
    EXPECT_EQ(log.errorCount(), 1u) << "the broken file, once; the text file is no sound";

    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(ClipLengths, AMissingDirectoryIsReportedAndChangesNothing) {
    cc::Log log;
    log.setEcho(false);
    cc::SilentAudioBackend silent([] { return cc::Ticks{0}; });
    EXPECT_EQ(cc::learnClipLengths(silent, "/no/such/sounds", log), 0);
    EXPECT_EQ(log.errorCount(), 1u);
}

}  // namespace
