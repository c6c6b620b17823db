/*
 * Checks the engine's audio settings (mute, volume, pause and the two switches) and how they reach
 * whichever back end is active. Sources play through the engine's current back end; the silent one
 * records whether a sound would be audible at the moment it starts, and a spy takes its place
 * where the calls themselves matter. Settings are kept by the engine and handed to a new back end,
 * so they may be set before or after the exchange.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/engine/Engine.hpp"

namespace {

// Stands for a device back end: shows what the engine hands over.
class SpyBackend : public cc::AudioBackend {
public:
    // Kept outside the back end because the engine owns the spy and may destroy it, while the test
    // still reads the record.
    struct Seen {
        std::vector<std::string> calls;
        // Outside the 0 to 1 range that the engine keeps volumes in, so a volume that was not
        // handed over cannot pass for a real one.
        float master = -1;
        bool mutedEffects = false;
        bool mutedMusic = false;
        bool paused = false;
    };
    explicit SpyBackend(Seen& seen) : m_seen(seen) {}
    void play(cc::AudioChannel channel, const cc::AudioPlay& sound) override {
        m_seen.calls.push_back("play " + std::to_string(channel) + " " + sound.clip + " " +
                               (sound.loop ? "loop" : "once"));
        m_playing = channel;
    }
    void stop(cc::AudioChannel channel) override {
        m_seen.calls.push_back("stop " + std::to_string(channel));
        // A stop for another channel leaves the current sound alone.
        if (m_playing == channel) m_playing = 0;
    }
    bool isPlaying(cc::AudioChannel channel) const override { return channel == m_playing; }
    void setMasterVolume(float volume) override { m_seen.master = volume; }
    void setMuted(cc::AudioGroup group, bool muted) override {
        (group == cc::AudioGroup::Music ? m_seen.mutedMusic : m_seen.mutedEffects) = muted;
    }
    void setPaused(bool paused) override { m_seen.paused = paused; }

private:
    Seen& m_seen;
    // The channel played last, or 0 for none. One is enough here: as soon as another channel
    // plays, the earlier one reads as ended.
    cc::AudioChannel m_playing = 0;
};

class AudioTest : public ::testing::Test {
protected:
    AudioTest() { engine.log().setEcho(false); }

    cc::AudioSource& source(const std::string& name, const std::string& clip) {
        auto& s = engine.graph().create(name).add<cc::AudioSource>();
        s.clip = clip;
        return s;
    }

    SpyBackend::Seen seen;  // outlives the engine, whose sources stop at teardown
    cc::Engine engine;
};

TEST_F(AudioTest, TheSilentBackEndIsActiveByDefault) {
    ASSERT_NE(engine.audio().silent(), nullptr);
    EXPECT_FALSE(engine.audio().muted());
    EXPECT_EQ(engine.audio().volume(), 1.0f);
}

TEST_F(AudioTest, MutedSoundsStillPlaySilentlyAndEndOnTime) {
    auto& silent = *engine.audio().silent();
    auto& s = source("Drop", "drop");
    engine.audio().setMuted(true);
    EXPECT_TRUE(silent.muted(cc::AudioGroup::Effects));
    EXPECT_TRUE(silent.muted(cc::AudioGroup::Music));
    s.play();
    EXPECT_TRUE(s.isPlaying());  // a game step that waits for the sound behaves the same
    ASSERT_EQ(silent.plays().size(), 1u);
    EXPECT_FALSE(silent.plays()[0].audible);

    // One second is the default length of a clip without a table entry, so the muted sound ends
    // when an audible one would.
    engine.run(1.0);
    EXPECT_FALSE(s.isPlaying());
    engine.audio().setMuted(false);
    s.play();
    // Looks at the newest play, since audibility is noted per play and the first entry keeps its
    // false.
    EXPECT_TRUE(silent.plays().back().audible);
}

TEST_F(AudioTest, VolumeIsClampedAndANonNumberIsRefusedWithAnError) {
    struct Case {
        float given;
        float kept;
        bool error;
    };
    const Case cases[] = {
        {0.25f, 0.25f, false}, {2.0f, 1.0f, false}, {-1.0f, 0.0f, false},
        {0.0f, 0.0f, false},   {NAN, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        cc::Engine e;
        e.log().setEcho(false);
        // Starting from 0.5 makes the outcomes distinct: 2 is cut to 1, -1 is raised to 0, and the
        // refused value leaves 0.5 standing.
        e.audio().setVolume(0.5f);
        e.audio().setVolume(c.given);
        EXPECT_EQ(e.audio().volume(), c.kept);
        EXPECT_EQ(e.audio().silent()->masterVolume(), c.kept);
        EXPECT_EQ(e.log().errorCount(), c.error ? 1u : 0u);
    }
}

// Two separate causes: the first sound has its own volume at 0 while the master is still 1, the
// second has its volume left alone and the master at 0.
TEST_F(AudioTest, AtZeroVolumeASoundIsNotAudible) {
    auto& silent = *engine.audio().silent();
    auto& quiet = source("Quiet", "hum");
    quiet.volume = 0;
    quiet.play();
    engine.audio().setVolume(0);
    source("Loud", "hum").play();
    ASSERT_EQ(silent.plays().size(), 2u);
    EXPECT_FALSE(silent.plays()[0].audible);
    EXPECT_FALSE(silent.plays()[1].audible);
}

TEST_F(AudioTest, ANewBackEndGetsTheSettingsAndTheSourcesPlayThroughIt) {
    engine.audio().setMuted(true);
    engine.audio().setVolume(0.4f);
    engine.audio().setPaused(true);
    engine.audio().setBackend(std::make_unique<SpyBackend>(seen));
    // The accessor gives null while some other back end is active, so callers have to check it.
    EXPECT_EQ(engine.audio().silent(), nullptr);
    EXPECT_TRUE(seen.mutedEffects);
    EXPECT_TRUE(seen.mutedMusic);
    EXPECT_TRUE(seen.paused);
    EXPECT_EQ(seen.master, 0.4f);
    // The pause is lifted again before the sources play; it was there to be handed over.
    engine.audio().setPaused(false);

    auto& a = source("A", "drop");
    auto& b = source("B", "theme");
    b.loop = true;
    a.play();
    b.play();
    EXPECT_TRUE(b.isPlaying());
    b.setEnabled(false);
    const std::string ca = std::to_string(a.channel());
    const std::string cb = std::to_string(b.channel());
    // Channel numbers are read from the sources rather than written out, as the engine assigns
    // them. The disabled source adds the one stop; the other is still going when the record is
    // compared.
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"play " + ca + " drop once",
                                                    "play " + cb + " theme loop", "stop " + cb}));
}

TEST_F(AudioTest, ANullBackEndPutsASilentOneBack) {
    engine.audio().setBackend(std::make_unique<SpyBackend>(seen));
    // Muted while the spy is active, so the silent back end put in next must get the setting from
    // the engine and not from its predecessor.
    engine.audio().setMuted(true);
    engine.audio().setBackend(nullptr);
    ASSERT_NE(engine.audio().silent(), nullptr);
    EXPECT_TRUE(engine.audio().silent()->muted(cc::AudioGroup::Effects));
}

// The player's switches and the run's mute: music and the other sounds apart,
// and a run without sound keeps both silent whatever the switches say.
TEST_F(AudioTest, TheSwitchesMuteTheirOwnGroupAndTheRunsMuteBoth) {
    struct Case {
        bool muted, musicOn, soundsOn;
        bool musicHeard, soundsHeard;
    };
    const Case cases[] = {
        {false, true, true, true, true},   {false, false, true, false, true},
        {false, true, false, true, false}, {false, false, false, false, false},
        {true, true, true, false, false},
    };
    auto& music = source("Music", "music");
    // This flag puts the source in the music group; the other source keeps the default and counts
    // as an effect.
    music.music = true;
    music.loop = true;
    auto& drop = source("Drop", "drop");
    auto& silent = *engine.audio().silent();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.muted << c.musicOn << c.soundsOn);
        // All three settings are written for every row, since the rows share one engine and would
        // otherwise inherit from the row before.
        engine.audio().setMuted(c.muted);
        engine.audio().setMusicOn(c.musicOn);
        engine.audio().setSoundsOn(c.soundsOn);
        music.play();
        drop.play();
        const auto& plays = silent.plays();
        ASSERT_GE(plays.size(), 2u);
        // The music is played first and the drop second, so the last two entries belong to this
        // row in that order, however many rows came before.
        EXPECT_EQ(plays[plays.size() - 2].group, cc::AudioGroup::Music);
        EXPECT_EQ(plays[plays.size() - 2].audible, c.musicHeard);
        EXPECT_EQ(plays.back().audible, c.soundsHeard);
        EXPECT_TRUE(music.isPlaying()) << "a switched-off sound still runs its course";
    }
}

TEST(SilentAudioBackend, RefusesABadClipLength) {
    // The clock stands still at 0, which is enough because the test asks for lengths and plays
    // nothing.
    cc::SilentAudioBackend silent([] { return cc::Ticks{0}; });
    EXPECT_THROW(silent.setClipLength("a", -1), std::invalid_argument);
    EXPECT_THROW(silent.setClipLength("a", NAN), std::invalid_argument);
    // A refused length leaves no entry behind, so the clip still has the default.
    EXPECT_EQ(silent.clipLength("a"), cc::SilentAudioBackend::kDefaultClipSeconds);
}

}  // namespace
