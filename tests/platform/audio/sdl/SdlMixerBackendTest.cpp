/*
 * Plays generated tone files through a real SDL_mixer device and checks what the back end reports,
 * mixes and logs. The fixture opens the mixer on SDL's dummy driver over a scratch directory of
 * sound and broken clips; its tests start clips on numbered sources and compare the back end's
 * answers with SDL_mixer's own channel and volume state. The driver setting is process-wide and
 * has to be in place before the device opens. The tests after the fixture's open the audio
 * themselves, to cover a missing device, a missing directory and the samples the disk driver
 * writes, and the last ones check which sounds directory is chosen.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/sdl/SdlMixerBackend.hpp"
#include "platform/audio/sdl/SoundsDirectory.hpp"
#include "platform/core/DataDirectory.hpp"
#include "platform/engine/Engine.hpp"
#include "tests/platform/audio/sdl/ToneFile.hpp"

namespace {

namespace fs = std::filesystem;

// Sets SDL's audio driver for one test and puts the old setting back.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        // The old value is copied into a string before the variable is overwritten, since the
        // pointer from SDL_getenv need not outlive the change.
        if (const char* old = SDL_getenv("SDL_AUDIODRIVER")) m_old = old;
        SDL_setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        // A variable that was not set before is left as an empty string, not removed.
        if (m_old)
            SDL_setenv("SDL_AUDIODRIVER", m_old->c_str(), 1);
        else
            SDL_setenv("SDL_AUDIODRIVER", "", 1);
    }
    // A copy would put the old setting back a second time, perhaps in the middle of another test.
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

private:
    // Empty when the variable was not set, which differs from one set to an empty string.
    std::optional<std::string> m_old;
};

// The dummy driver consumes sound in real time, so a clip's end is waited for
// (generously: this checks order, not speed).
bool waitUntil(const std::function<bool()>& done) {
    // 2000 polls with 5 ms between them give at least 10 seconds, while the longest clip waited
    // for lasts 0.5 seconds.
    for (int i = 0; i < 2000; ++i) {
        if (done()) return true;
        SDL_Delay(5);
    }
    // One more look after the last delay, so a condition that came true during it still counts.
    return done();
}

// Member order matters here: the driver setting is made before the engine and undone after
// everything else is gone. The back end is declared after the engine whose core it was opened
// with, so it is destroyed first.
class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.log().setEcho(false);
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() /
              ("cc-mixer-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // Four seconds outlast the checks made while a clip should still be playing; 0.05 seconds
        // end soon enough to be waited for.
        cctest::writeTone(dir / "long.wav", 4.0);
        cctest::writeTone(dir / "short.wav", 0.05);
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the back end can read it.
        std::ofstream(dir / "broken.wav") << "RIFF, but not really a wave file";
        ASSERT_TRUE(cctest::writeOggTone(dir / "encoded.ogg", 0.5));
        std::ofstream(dir / "broken-ogg.ogg") << "OggS, but not really a Vorbis stream";
        // The same broken bytes under a second name, so the music case does not use a clip already
        // tried as an effect.
        fs::copy_file(dir / "broken-ogg.ogg", dir / "broken-music.ogg");
        auto opened = cc::openSdlAudio(engine.core(), dir.string());
        ASSERT_NE(opened, nullptr) << "the dummy driver should open";
        // The raw pointer is taken before the move and stays valid after it, because moving a
        // unique_ptr changes the owner and not the object's address.
        mixer = dynamic_cast<cc::SdlMixerBackend*>(opened.get());
        ASSERT_NE(mixer, nullptr);
        backend = std::move(opened);
    }
    void TearDown() override {
        // Closes the device before its clips are deleted. When a test has handed the back end to
        // the engine this pointer is already empty and the reset does nothing.
        backend.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Starts a clip with the default group, which the mute tests below show to be Effects. Music
    // has to be started through the mixer with its group spelled out.
    void play(cc::AudioChannel channel, const std::string& clip, bool loop = false,
              float volume = 1) {
        mixer->play(channel, {clip, "Source" + std::to_string(channel), volume, loop});
    }

    AudioDriver driver{"dummy"};
    cc::Engine engine;
    fs::path dir;
    std::unique_ptr<cc::AudioBackend> backend;
    // Borrowed from the back end for the calls that the general interface lacks; it must not be
    // deleted or used after the owner is gone.
    cc::SdlMixerBackend* mixer = nullptr;
};

TEST_F(SdlMixerBackendTest, StoppingOneSourceLeavesTheOthersPlaying) {
    for (cc::AudioChannel c : {1u, 2u, 3u}) play(c, "long");
    // A set drops duplicates, so three entries mean three different mixer channels, and the
    // absence of -1 means that every source got one.
    const std::set<int> distinct{mixer->mixerChannel(1), mixer->mixerChannel(2),
                                 mixer->mixerChannel(3)};
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_EQ(distinct.count(-1), 0u);

    mixer->stop(2);
    EXPECT_TRUE(mixer->isPlaying(1));
    EXPECT_FALSE(mixer->isPlaying(2));
    EXPECT_TRUE(mixer->isPlaying(3));
    EXPECT_EQ(mixer->mixerChannel(2), -1);
    mixer->stop(2);  // stopping a silent channel is harmless
    mixer->stop(99);
    EXPECT_TRUE(mixer->isPlaying(1));
}

TEST_F(SdlMixerBackendTest, MoreSourcesThanTheMixerStartsWithAllPlay) {
    // An argument of -1 asks for the number of channels without changing it. With 8 channels,
    // count becomes 19, more than twice what the mixer has.
    const int before = Mix_AllocateChannels(-1);
    const auto count = static_cast<cc::AudioChannel>(before * 2 + 3);
    std::set<int> used;
    for (cc::AudioChannel c = 1; c <= count; ++c) {
        play(c, "long");
        used.insert(mixer->mixerChannel(c));
    }
    EXPECT_EQ(used.size(), count);
    // Checked after all the sources have started, so a sound cut off while the mixer grew would
    // show up here.
    for (cc::AudioChannel c = 1; c <= count; ++c) EXPECT_TRUE(mixer->isPlaying(c)) << c;
}

TEST_F(SdlMixerBackendTest, PlayingAgainReplacesTheSoundOnTheSameMixerChannel) {
    play(1, "long");
    const int first = mixer->mixerChannel(1);
    play(1, "short");
    // The source keeps its mixer channel when its sound is replaced, so one source cannot hold two
    // channels at once.
    EXPECT_EQ(mixer->mixerChannel(1), first);
    EXPECT_TRUE(waitUntil([&] { return !mixer->isPlaying(1); }))
        << "the short clip replaced the long one and ended";
}

TEST_F(SdlMixerBackendTest, AFinishedSourcesMixerChannelGoesToTheNextSound) {
    const int total = Mix_AllocateChannels(-1);
    // Fills all but one mixer channel with long clips. With 8 channels, sources 1 to 7 play on and
    // source 8 gets the short clip, leaving source 9 nothing but the channel that source 8 frees.
    for (cc::AudioChannel c = 1; c < static_cast<cc::AudioChannel>(total); ++c) play(c, "long");
    const auto last = static_cast<cc::AudioChannel>(total);
    play(last, "short");
    // Read while the source still owns the channel; once another sound has taken it, the answer
    // for this source is -1.
    const int freed = mixer->mixerChannel(last);
    ASSERT_TRUE(waitUntil([&] { return !mixer->isPlaying(last); }));

    play(last + 1, "long");
    EXPECT_EQ(mixer->mixerChannel(last + 1), freed) << "reused, not grown";
    EXPECT_EQ(Mix_AllocateChannels(-1), total);
    EXPECT_FALSE(mixer->isPlaying(last)) << "the old owner does not hear the new sound";
    EXPECT_EQ(mixer->mixerChannel(last), -1);
    mixer->stop(last);  // must not cut the new owner
    EXPECT_TRUE(mixer->isPlaying(last + 1));
}

TEST_F(SdlMixerBackendTest, ALoopingClipPlaysOnAfterAOneShotOfTheSameClipEnds) {
    play(1, "short", true);
    // Both sources share one clip, so the end of the one-shot must be credited to source 2 alone
    // and must not end the loop.
    play(2, "short", false);
    ASSERT_TRUE(waitUntil([&] { return !mixer->isPlaying(2); }));
    EXPECT_TRUE(mixer->isPlaying(1));
    mixer->stop(1);
    EXPECT_FALSE(mixer->isPlaying(1));
}

TEST_F(SdlMixerBackendTest, AClipThatCannotBeLoadedLogsOnceAndPlaysNothing) {
    struct Case {
        std::string clip;
        std::string line;
    };
    // The first case is a proper name without a file, and its message gives the .ogg path. The
    // other two are refused as names, before any path is reported, so a clip name cannot lead out
    // of the sounds directory.
    const std::vector<Case> cases = {
        {"nope", "audio: sound \"nope\" not found at \"" + (dir / "nope.ogg").string() + "\""},
        {"../long", "audio: clip name \"../long\" is not a file name"},
        {"", "audio: clip name \"\" is not a file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        // Each case starts from a playing sound, otherwise the silence after the bad clip would
        // prove nothing.
        play(1, "long");
        ASSERT_TRUE(mixer->isPlaying(1));
        play(1, c.clip);
        EXPECT_FALSE(mixer->isPlaying(1)) << "the unplayable sound still replaces the old one";
        // The bad clip is now asked for a second and third time, from two sources, and the log
        // must still hold its line once.
        play(2, c.clip);
        play(1, c.clip);
        EXPECT_FALSE(mixer->isPlaying(2));
        EXPECT_EQ(engine.log().count(c.line), 1u);
    }
    // The log is not cleared between cases, so the total of three also shows that the good clip
    // logged no error.
    EXPECT_EQ(engine.log().errorCount(), cases.size());
}

TEST_F(SdlMixerBackendTest, ABrokenFileIsReportedWithTheMixersReason) {
    for (const std::string clip : {"broken", "broken-ogg"}) {
        SCOPED_TRACE(clip);
        // Cleared for each clip, so the count of one below belongs to this clip's two plays.
        engine.log().clear();
        play(1, clip);
        play(1, clip);
        EXPECT_FALSE(mixer->isPlaying(1));
        ASSERT_EQ(engine.log().errorCount(), 1u);
        const std::string line = engine.log().lines().back().text;
        // Searching backwards from position 0 can match nowhere else, so this tests how the line
        // begins. The path and the mixer's reason after it are left open, as the wording is the
        // library's.
        EXPECT_EQ(line.rfind("audio: sound \"" + clip + "\" cannot be read from", 0), 0u) << line;
    }
    // As music, streamed, the same: one line, the file named.
    engine.log().clear();
    mixer->play(5, {"broken-music", "Music", 1, true, cc::AudioGroup::Music});
    mixer->play(5, {"broken-music", "Music", 1, true, cc::AudioGroup::Music});
    EXPECT_FALSE(mixer->isPlaying(5));
    ASSERT_EQ(engine.log().errorCount(), 1u);
    const std::string line = engine.log().lines().back().text;
    EXPECT_EQ(line.rfind("audio: music \"broken-music\" cannot be read from", 0), 0u) << line;
}

// The build's sounds are Ogg Vorbis: this mixer decodes them, as a clip and
// as streamed music, and plays them to their end.
TEST_F(SdlMixerBackendTest, AnOggVorbisClipPlaysAsAnEffectAndAsMusic) {
    play(1, "encoded");
    EXPECT_TRUE(mixer->isPlaying(1));
    EXPECT_TRUE(waitUntil([&] { return !mixer->isPlaying(1); }));
    // Not looped, since a looping track would have no end to wait for.
    mixer->play(5, {"encoded", "Music", 1, false, cc::AudioGroup::Music});
    EXPECT_TRUE(mixer->isPlaying(5));
    EXPECT_TRUE(waitUntil([&] { return !mixer->isPlaying(5); }));
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(SdlMixerBackendTest, AClipMayBeNamedWithItsExtension) {
    // The other tests name this file without its extension; both forms must find it.
    play(1, "long.wav");
    EXPECT_TRUE(mixer->isPlaying(1));
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(SdlMixerBackendTest, VolumeIsTheSourcesTimesTheMasterAndMuteSilencesWithoutStopping) {
    struct Case {
        float source, master;
        bool muted;
        int expected;  // of MIX_MAX_VOLUME (128)
    };
    // Expected is source times master times 128, so 0.5 and 0.5 give 32; a mute gives 0 whatever
    // the two volumes are.
    const Case cases[] = {
        {1, 1, false, 128}, {0.5f, 1, false, 64}, {0.5f, 0.5f, false, 32},
        {0, 1, false, 0},   {1, 1, true, 0},      {1, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " " << c.master << " " << c.muted);
        // The settings outlast a sound, so the previous case's master volume and mute are undone
        // before the next clip starts.
        mixer->setMasterVolume(1);
        mixer->setMuted(cc::AudioGroup::Effects, false);
        play(1, "long", false, c.source);
        // Changed while the sound plays: the playing channel follows.
        mixer->setMasterVolume(c.master);
        mixer->setMuted(cc::AudioGroup::Effects, c.muted);
        // A volume of -1 reads the channel's volume and leaves it as it is.
        EXPECT_EQ(Mix_Volume(mixer->mixerChannel(1), -1), c.expected);
        EXPECT_TRUE(mixer->isPlaying(1)) << "a silent sound still runs its course";
    }
    mixer->setMuted(cc::AudioGroup::Effects, true);
    play(2, "long", false, 1);  // started while muted
    EXPECT_EQ(Mix_Volume(mixer->mixerChannel(2), -1), 0);
    mixer->setMuted(cc::AudioGroup::Music, false);
    EXPECT_EQ(Mix_Volume(mixer->mixerChannel(2), -1), 0) << "the music's switch is its own";
    mixer->setMuted(cc::AudioGroup::Effects, false);
    // The last case left the master volume at 0, so it has to be raised again before full volume
    // can be expected.
    mixer->setMasterVolume(1);
    EXPECT_EQ(Mix_Volume(mixer->mixerChannel(2), -1), 128);
}

TEST_F(SdlMixerBackendTest, SourcesOfTheEngineEachKeepTheirOwnSound) {
    // Muted before the back end is handed over, so the new back end can be silent only if the
    // engine passes its current state on.
    engine.audio().setMuted(true);
    // From here the engine owns the back end, and the mixer pointer stays usable for as long as
    // the engine keeps it.
    engine.audio().setBackend(std::move(backend));
    auto& music = engine.graph().create("Music").add<cc::AudioSource>();
    music.clip = "short";
    // Without the loop this 0.05 second clip could end before the checks below.
    music.loop = true;
    auto& drop = engine.graph().create("DropSound").add<cc::AudioSource>();
    drop.clip = "long";
    music.play();
    drop.play();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(drop.isPlaying());
    // The component's channel is the engine's number for the source, which the back end translates
    // into the mixer's own.
    EXPECT_EQ(Mix_Volume(mixer->mixerChannel(music.channel()), -1), 0)
        << "the engine's mute reaches a new back end";

    drop.stop();
    EXPECT_FALSE(drop.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    engine.graph().create("Other");  // the engine goes on; its teardown closes the device
}

TEST_F(SdlMixerBackendTest, MusicStreamsOnItsOwnWithItsOwnSwitch) {
    const cc::AudioPlay music{"long", "Music", 0.5f, true, cc::AudioGroup::Music};
    mixer->play(7, music);
    // This is the number of the source that holds the music, not a mixer channel; 0 means that
    // none does.
    EXPECT_EQ(mixer->musicChannel(), 7u);
    EXPECT_EQ(mixer->mixerChannel(7), -1) << "streamed, not decoded into a channel";
    EXPECT_TRUE(mixer->isPlaying(7));
    // Asks for the music's volume without setting it: 0.5 of 128 is 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);

    play(1, "long");
    mixer->setMuted(cc::AudioGroup::Effects, true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64) << "the sounds' switch leaves the music";
    mixer->setMuted(cc::AudioGroup::Music, true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(mixer->isPlaying(7)) << "switched off, the music still runs on";
    mixer->setMuted(cc::AudioGroup::Music, false);

    // Changing group must release the music stream, or the source would be heard twice.
    mixer->play(7, {"short", "Music", 1, false});  // the same source, now a plain sound
    EXPECT_EQ(mixer->musicChannel(), 0u);
    EXPECT_FALSE(Mix_PlayingMusic());
    // Another source can now take the music, and stopping it must leave source 1's effect alone.
    mixer->play(8, music);
    mixer->stop(8);
    EXPECT_FALSE(mixer->isPlaying(8));
    EXPECT_TRUE(mixer->isPlaying(1));

    mixer->play(9, {"nothing-here", "Music", 1, true, cc::AudioGroup::Music});
    mixer->play(9, {"nothing-here", "Music", 1, true, cc::AudioGroup::Music});
    EXPECT_FALSE(mixer->isPlaying(9));
    EXPECT_EQ(engine.log().errorCount(), 1u) << "a missing music file is reported once";
}

TEST_F(SdlMixerBackendTest, PausingHoldsTheSoundsAndTheMusicAndResumingLetsThemGoOn) {
    play(1, "long");
    mixer->play(2, {"long", "Music", 1, true, cc::AudioGroup::Music});
    SDL_Delay(
        2);  // the mixer marks a pause with SDL's tick count, still 0 in its first millisecond
    mixer->setPaused(true);
    EXPECT_TRUE(Mix_Paused(mixer->mixerChannel(1)));
    EXPECT_TRUE(Mix_PausedMusic());
    // A paused sound still counts as playing, so code that waits for a clip's end does not take a
    // pause for it.
    EXPECT_TRUE(mixer->isPlaying(1) && mixer->isPlaying(2)) << "held, not ended";
    mixer->setPaused(false);
    EXPECT_FALSE(Mix_Paused(mixer->mixerChannel(1)));
    EXPECT_FALSE(Mix_PausedMusic());
}

TEST(SdlAudioOpen, WithoutADeviceItLogsOneLineAndLeavesTheSilentBackEnd) {
    // SDL has no driver of this name, so opening the audio fails on any machine, with or without a
    // sound card.
    AudioDriver driver("bogus");
    cc::Engine engine;
    engine.log().setEcho(false);
    EXPECT_EQ(cc::openSdlAudio(engine.core(), "anywhere"), nullptr);
    const auto lines = engine.log().lines();
    // Exactly one line also means that the made-up directory is not reported on top of the missing
    // device.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, cc::kNoAudioDeviceLine);
    EXPECT_FALSE(lines[0].error) << "running silently is expected, not a fault";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing is left half-open";
    // Opening does not install anything by itself, so the engine still has the silent back end it
    // began with.
    EXPECT_NE(engine.audio().silent(), nullptr);
}

TEST(SdlAudioOpen, AMissingSoundsDirectoryIsReportedOnce) {
    AudioDriver driver("dummy");
    cc::Engine engine;
    engine.log().setEcho(false);
    auto backend = cc::openSdlAudio(engine.core(), "/no/such/sounds");
    // A missing directory is no reason to refuse: the device opens, and clips simply do not play.
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(engine.log().count("audio: no sounds directory at \"/no/such/sounds\""), 1u);
    backend->play(1, {"pickup", "Hand", 1, false});
    EXPECT_FALSE(backend->isPlaying(1));
}

// The disk driver writes what the device would have played: the proof that a
// muted sound is silent and an audible one is heard.
TEST(SdlAudioOutput, WhatIsPlayedReachesTheDeviceUnlessMuted) {
    const fs::path dir =
        fs::temp_directory_path() / ("cc-mixer-disk-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    cctest::writeTone(dir / "tone.wav", 0.15);
    for (const bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "audible");
        const fs::path out = dir / "out.raw";
        // The disk driver takes its output path from this variable, so it is set before the device
        // opens.
        SDL_setenv("SDL_DISKAUDIOFILE", out.string().c_str(), 1);
        {
            // The inner block ends before the file is read: leaving it destroys the back end, then
            // the engine, then the driver setting, which closes the device and its output.
            AudioDriver driver("disk");
            cc::Engine engine;
            engine.log().setEcho(false);
            auto backend = cc::openSdlAudio(engine.core(), dir.string());
            ASSERT_NE(backend, nullptr);
            backend->setMuted(cc::AudioGroup::Effects, muted);
            backend->play(1, {"tone", "Speaker", 1, false});
            ASSERT_TRUE(waitUntil([&] { return !backend->isPlaying(1); }));
        }
        std::ifstream in(out, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        // A stereo 16-bit frame takes 4 bytes, so the bound is 17640 bytes, or 0.1 seconds; the
        // clip's 0.15 seconds come to 26460.
        ASSERT_GE(bytes.size(), 0.1 * 44100 * 4) << "the device took the whole clip";
        int peak = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            // Little-endian samples are joined from unsigned bytes, as a negative char would
            // spread its sign over the high byte. Bytes C0 and E0 in hex give E0C0, which is -8000
            // as a signed 16-bit value.
            const auto v =
                static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                          (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
            peak = std::max(peak, std::abs(int(v)));
        }
        if (muted)
            EXPECT_EQ(peak, 0);
        else
            EXPECT_GT(peak, 4000) << "the 8000-peak tone at full volume";
    }
    ::unsetenv("SDL_DISKAUDIOFILE");
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(SoundsDirectory, IsTheBuildsSoundsFolderNextToTheExecutable) {
    const std::string dir = cc::defaultSoundsDirectory();
    std::error_code ec;
    // Compares the directories themselves, not their spelling, so links or dots in a path do not
    // matter. With the error code a missing path gives false and no exception.
    EXPECT_TRUE(fs::equivalent(dir, CC_SOUNDS_DIR, ec)) << dir << " vs " << CC_SOUNDS_DIR;
}

// An installed game keeps its sounds in its data directory.
TEST(SoundsDirectory, TheDataDirectorysSoundsComeFirst) {
    const fs::path data =
        fs::temp_directory_path() / ("cc-sounds-data-" + std::to_string(getpid()));
    // The data directory exists but has no sounds folder yet, so the first check sees the fallback
    // and the second, once the folder is made, sees it preferred.
    fs::create_directories(data);
    std::error_code ec;
    EXPECT_TRUE(
        fs::equivalent(cc::soundsDirectory(cc::DataDirectory(data.string())), CC_SOUNDS_DIR, ec))
        << "none there: the build's";
    fs::create_directories(data / "sounds");
    EXPECT_EQ(cc::soundsDirectory(cc::DataDirectory(data.string())), (data / "sounds").string());
    fs::remove_all(data, ec);
}

}  // namespace
