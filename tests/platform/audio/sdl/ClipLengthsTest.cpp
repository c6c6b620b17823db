/*
 * Checks that a silent audio backend learns how long each clip lasts from the sound files in a
 * folder. learnClipLengths() stores the lengths in the backend, returns how many files it read,
 * and logs an error for a sound file it cannot read. The tests write tones of known length next to
 * damaged files, then compare the count, the lengths and the number of errors. clipFile() is held
 * to the same choice between an Ogg and a WAV of one name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
    // The clock can stand at zero, because only stored lengths are asked for and no time has to
    // pass.
    cc::SilentAudioBackend silent([] { return cc::Ticks{0}; });
    // Four files give 2: the broken wave is an error, and the text file is passed over without
    // one.
    EXPECT_EQ(cc::learnClipLengths(silent, dir.string(), log), 2);
    EXPECT_NEAR(silent.clipLength("long"), 2.5, 1e-3);
    EXPECT_NEAR(silent.clipLength("long.wav"), 2.5, 1e-3);
    EXPECT_NEAR(silent.clipLength("short"), 0.05, 1e-3);
    // A clip that could not be read keeps the default length, so it still has one.
    EXPECT_EQ(silent.clipLength("broken"), cc::SilentAudioBackend::kDefaultClipSeconds);
    EXPECT_EQ(log.errorCount(), 1u) << "the broken file, once; the text file is no sound";

    std::error_code ec;
    fs::remove_all(dir, ec);
}

// The build's sounds are Ogg Vorbis: their lengths come from their pages;
// named without an extension a clip is the Ogg where there is a WAV too; a
// cut or false Ogg file is one error line.
TEST(ClipLengths, OggFilesAreReadFromTheirPagesAndComeBeforeAWav) {
    const fs::path dir =
        fs::temp_directory_path() / ("cc-cliplengths-ogg-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // ASSERT, because the rest of the test means nothing if the Ogg files could not be written.
    ASSERT_TRUE(cctest::writeOggTone(dir / "long.ogg", 2.5));
    ASSERT_TRUE(cctest::writeOggTone(dir / "both.ogg", 0.3));
    cctest::writeTone(dir / "both.wav", 1.5);
    std::ofstream(dir / "false.ogg") << "OggS, but nothing after it";
    {
        // The inner block closes cut.ogg, so its bytes are written out before the folder is read.
        // Binary mode keeps them unchanged.
        std::ifstream whole(dir / "long.ogg", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(whole)),
                          std::istreambuf_iterator<char>());
        std::ofstream(dir / "cut.ogg", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }

    cc::Log log;
    log.setEcho(false);
    cc::SilentAudioBackend silent([] { return cc::Ticks{0}; });
    // Files are counted, not names: long.ogg, both.ogg and both.wav make 3, and the cut and false
    // files are left out.
    EXPECT_EQ(cc::learnClipLengths(silent, dir.string(), log), 3);
    EXPECT_NEAR(silent.clipLength("long"), 2.5, 1e-4) << "to the sample";
    EXPECT_NEAR(silent.clipLength("long.ogg"), 2.5, 1e-4);
    // The two files differ in length, 0.3 and 1.5 seconds, so the answer shows which one was
    // taken.
    EXPECT_NEAR(silent.clipLength("both"), 0.3, 1e-4) << "the Ogg, as the mixer plays it";
    EXPECT_NEAR(silent.clipLength("both.wav"), 1.5, 1e-3);
    EXPECT_EQ(silent.clipLength("cut"), cc::SilentAudioBackend::kDefaultClipSeconds);
    EXPECT_EQ(silent.clipLength("false"), cc::SilentAudioBackend::kDefaultClipSeconds);
    EXPECT_EQ(log.errorCount(), 2u) << "the cut file and the false one, once each";
    EXPECT_EQ(cc::clipFile(dir.string(), "both"), (dir / "both.ogg").string());
    EXPECT_EQ(cc::clipFile(dir.string(), "both.wav"), (dir / "both.wav").string());
    // A clip with no file still gets a path, with the Ogg extension, so a returned path does not
    // prove that the file exists.
    EXPECT_EQ(cc::clipFile(dir.string(), "nowhere"), (dir / "nowhere.ogg").string());

    std::error_code ec;
    fs::remove_all(dir, ec);
}

// A folder that cannot be read counts as zero clips and one error line; the call returns normally.
TEST(ClipLengths, AMissingDirectoryIsReportedAndChangesNothing) {
    cc::Log log;
    log.setEcho(false);
    cc::SilentAudioBackend silent([] { return cc::Ticks{0}; });
    EXPECT_EQ(cc::learnClipLengths(silent, "/no/such/sounds", log), 0);
    EXPECT_EQ(log.errorCount(), 1u);
}

}  // namespace
