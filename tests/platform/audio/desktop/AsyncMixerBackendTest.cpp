/*
 * Checks an audio backend that accepts sounds before its device is open, keeps them on time in
 * silence, and hands them to the SDL mixer once the device is there. Each test picks the outcome
 * through SDL_AUDIODRIVER before it builds the backend: "dummy" opens, "bogus" does not. After
 * opening has ended, mixer() is null if there is no device. The fixture holds the engine, a folder
 * with two tones, and the variable's former value.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "platform/audio/Audio.hpp"
#include "platform/audio/desktop/AsyncMixerBackend.hpp"
#include "platform/engine/Engine.hpp"
#include "tests/platform/audio/sdl/ToneFile.hpp"

namespace {

namespace fs = std::filesystem;

class AsyncMixerBackendTest : public ::testing::Test {
protected:
    AsyncMixerBackendTest() {
        engine.log().setEcho(false);
        // Copied into a string, because the pointer may not survive the SDL_setenv calls that
        // follow.
        if (const char* old = SDL_getenv("SDL_AUDIODRIVER")) m_oldDriver = old;
        // The process id and test name keep tests that run side by side out of each other's
        // folder.
        dir = fs::temp_directory_path() /
              ("cc-async-mixer-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        cctest::writeTone(dir / "theme.wav", 2.0);
        cctest::writeTone(dir / "drop.wav", 0.25);
    }
    ~AsyncMixerBackendTest() override {
        // The environment belongs to the whole process, so later tests would otherwise inherit
        // this test's driver.
        SDL_setenv("SDL_AUDIODRIVER", m_oldDriver ? m_oldDriver->c_str() : "", 1);
        // With an error_code, remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    cc::Engine engine;
    fs::path dir;

private:
    std::optional<std::string> m_oldDriver;
};

const cc::AudioPlay kTheme{"theme", "Music", 0.5f, true, cc::AudioGroup::Music};
// No group is given, which makes it an effect: muting Effects silences it below.
const cc::AudioPlay kDrop{"drop", "Drop", 1, false};

TEST_F(AsyncMixerBackendTest, WhatWasSetAndTheLoopsStillGoingCarryOverToTheDevice) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    cc::AsyncMixerBackend backend(engine.core(), dir.string());
    backend.setMasterVolume(0.5f);
    backend.setMuted(cc::AudioGroup::Effects, true);
    backend.play(1, kTheme);
    backend.play(2, kDrop);
    backend.play(3, {"theme", "Hum", 1, true});
    backend.stop(3);  // stopped before the device came: stays stopped
    EXPECT_TRUE(backend.isPlaying(1));
    EXPECT_TRUE(backend.isPlaying(2)) << "silent until the device is there, but on time";

    backend.finishOpening();
    cc::SdlMixerBackend* mixer = backend.mixer();
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->musicChannel(), 1u);
    EXPECT_TRUE(backend.isPlaying(1));
    // -1 asks for the volume without changing it. SDL_mixer's full volume is 128, and 128 * 0.5 *
    // 0.5 = 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32) << "the source's half of the master's half";
    EXPECT_FALSE(backend.isPlaying(2)) << "a short sound already under way is not started late";
    EXPECT_FALSE(backend.isPlaying(3));

    backend.play(4, kDrop);
    EXPECT_EQ(Mix_Volume(mixer->mixerChannel(4), -1), 0) << "the sounds' switch came along";
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(AsyncMixerBackendTest, WithoutADeviceItStaysSilentOnTimeAndSaysSoOnce) {
    SDL_setenv("SDL_AUDIODRIVER", "bogus", 1);
    cc::AsyncMixerBackend backend(engine.core(), dir.string());
    backend.play(1, kTheme);
    // Several rounds, so that a message repeated per frame would show up in the count below.
    for (int frame = 0; frame < 3; ++frame) {
        backend.finishOpening();
        backend.update();
    }
    EXPECT_EQ(backend.mixer(), nullptr);
    EXPECT_FALSE(backend.opening());
    EXPECT_EQ(engine.log().count(std::string(cc::kNoAudioDeviceLine)), 1u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing is left half-open";

    backend.play(2, kDrop);
    EXPECT_TRUE(backend.isPlaying(2));
    // 0.3 seconds outlast the drop's 0.25, while the theme loops and goes on.
    engine.run(0.3);  // the drop is a quarter of a second long, read from its file
    EXPECT_FALSE(backend.isPlaying(2));
    EXPECT_TRUE(backend.isPlaying(1));
}

TEST_F(AsyncMixerBackendTest, TheEngineTakesTheDeviceOverInAFrame) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine.audio().setBackend(std::make_unique<cc::AsyncMixerBackend>(engine.core(), dir.string()));
    auto& async = dynamic_cast<cc::AsyncMixerBackend&>(engine.audio().backend());
    // finishOpening() is not called here: step() alone has to take the device over. The loop ends
    // as soon as that happens, or after 600 frames, and then the check on mixer() fails.
    for (int frame = 0; frame < 600 && async.opening(); ++frame) {
        SDL_Delay(1);
        engine.step();
    }
    EXPECT_NE(async.mixer(), nullptr);
}

}  // namespace
