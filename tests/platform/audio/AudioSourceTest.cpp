/*
 * Drives audio sources through a real engine whose silent back end records plays and stops instead
 * of making sound. A test builds objects, lets the engine's lifecycle or a direct call reach the
 * source, moves game time on with run or step, and then reads the back end's record. The fixture
 * offers two ways in: source() for an object that is live at once, and loadScene() for the batch
 * order of a scene change. Tables of cases that change an object's state build a fresh engine per
 * row, so that time, log and records start empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/engine/Engine.hpp"

namespace {

using cc::AudioSource;
using cc::GameObject;

// The music object's guard against a second copy: a later copy (brought by
// the next scene) destroys itself in awake, the first one persists.
class KeepFirstCopy : public cc::Component {
public:
    static constexpr std::string_view typeName = "KeepFirstCopy";
    static void reflect(cc::Reflect<KeepFirstCopy>&) {}

protected:
    // The lookup counts the asking object too, so a lone copy sees 1 and stays, while a second
    // copy sees 2 and goes. The kept copy has to be marked persistent here, or the next scene's
    // unload would take it away and the newcomer would be alone again.
    void awake() override {
        if (engine().graph().findAll(object().name()).size() > 1)
            object().destroy();
        else
            object().markPersistent();
    }
};

void registerTestTypes(cc::TypeRegistry& r) {
    r.add<KeepFirstCopy>();
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : engine(registerTestTypes), silent(*engine.audio().silent()) {
        engine.log().setEcho(false);
    }

    // A source configured before its lifecycle runs (the object is made
    // inactive, then activated), as a scene file would configure it.
    AudioSource& source(const std::string& name, const std::string& clip, bool loop = false,
                        bool playOnStart = false, GameObject* parent = nullptr) {
        GameObject& o = engine.graph().create(name, parent);
        o.setActive(false);
        auto& s = o.add<AudioSource>();
        s.clip = clip;
        s.loop = loop;
        s.playOnStart = playOnStart;
        o.setActive(true);
        return s;
    }

    // Builds objects as a scene load does: every awake and enable, then the
    // notification, then every start.
    void loadScene(
        const std::function<void(std::vector<GameObject*>&)>& build,
        const std::function<void()>& notify = [] {}) {
        std::vector<GameObject*> roots;
        build(roots);
        // The old scene goes before the new roots are committed, so a lookup by name from a new
        // object's awake meets the new objects and those that were marked persistent, not
        // leftovers.
        engine.graph().unloadScene();
        engine.graph().commit(roots);
        engine.lifecycle().loadBatch(roots, notify);
    }

    // Gives the plays in the order they were made, as clip@source. A stop does not take an entry
    // out, so this is a history and not a list of what sounds now.
    std::vector<std::string> playedBy() const {
        std::vector<std::string> out;
        for (const auto& p : silent.plays()) out.push_back(p.clip + "@" + p.source);
        return out;
    }

    // Must stay declared before `silent`: members are initialised in this order, and the reference
    // is bound to the back end this engine owns. A test that replaced the back end would leave
    // `silent` dangling.
    cc::Engine engine;
    cc::SilentAudioBackend& silent;
};

TEST_F(AudioSourceTest, EverySourceHasItsOwnChannelSoStopStopsOnlyIt) {
    auto& drop1 = source("DropSound1", "drop");
    auto& drop2 = source("DropSound2", "drop");  // same clip, other source
    auto& music = source("Music", "theme", true);
    drop1.play();
    drop2.play();
    music.play();
    EXPECT_NE(drop1.channel(), drop2.channel());
    EXPECT_NE(drop2.channel(), music.channel());

    // The middle one of three is stopped, and it shares its clip with the first, so a stop that
    // went by clip name would show up here.
    drop2.stop();
    EXPECT_TRUE(drop1.isPlaying());
    EXPECT_FALSE(drop2.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    ASSERT_EQ(silent.stops().size(), 1u);
    EXPECT_EQ(silent.stops()[0].source, "DropSound2");
    EXPECT_EQ(playedBy(),
              (std::vector<std::string>{"drop@DropSound1", "drop@DropSound2", "theme@Music"}));
}

TEST_F(AudioSourceTest, StoppingASourceThatNeverPlayedTouchesNoOtherChannel) {
    auto& music = source("Music", "theme", true);
    auto& idle = source("Idle", "click");
    music.play();
    idle.stop();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(idle.isPlaying());
    // The record stays empty because a source that has not played has no channel of its own to
    // stop.
    EXPECT_TRUE(silent.stops().empty());
}

TEST_F(AudioSourceTest, ANonLoopingClipEndsAfterItsLengthALoopNever) {
    // One row: how long the clip is, how far the game runs after play, and whether the source
    // should still be playing then. The rows at the exact end expect false, so a clip of 2.5 s
    // plays at 2.0 and is over at 2.5.
    struct Case {
        const char* what;
        double length;  // < 0: not in the table (1 s)
        bool loop;
        double after;
        bool playing;
    };
    const Case cases[] = {
        {"default length, before the end", -1, false, 0.5, true},
        {"default length, at the end", -1, false, 1.0, false},
        {"table length, before the end", 2.5, false, 2.0, true},
        {"table length, at the end", 2.5, false, 2.5, false},
        {"zero length ends at once", 0, false, 0, false},
        {"a loop plays on", 0.5, true, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cc::Engine e;
        auto& s = *e.audio().silent();
        // A negative length stands for "leave the table alone" and must not be passed on, since
        // the back end refuses it with an exception.
        if (c.length >= 0) s.setClipLength("clip", c.length);
        GameObject& o = e.graph().create("Sound");
        auto& src = o.add<AudioSource>();
        src.clip = "clip";
        src.loop = c.loop;
        src.play();
        // For the zero-length clip this runs 0 s, so its end may not depend on a frame going by.
        e.run(c.after);
        EXPECT_EQ(src.isPlaying(), c.playing);
        ASSERT_EQ(s.plays().size(), 1u);
        EXPECT_EQ(s.plays()[0].loop, c.loop);
    }
}

TEST_F(AudioSourceTest, PlayingAgainRestartsTheClip) {
    auto& s = source("Pop", "pop");
    s.play();
    engine.run(0.9);
    s.play();
    engine.run(0.5);  // 1.4 s after the first play, 0.5 s after the second
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(silent.playCount("pop", "Pop"), 2);
    EXPECT_EQ(silent.playingChannels().size(), 1u);
}

TEST_F(AudioSourceTest, PlayOnStartPlaysInStartNotInAwakeOrEnable) {
    // Starts at a value the back end cannot report here, so the later check for 0 also proves that
    // the notification ran.
    std::size_t playsAtNotification = 99;
    loadScene(
        [&](std::vector<GameObject*>& roots) {
            // Staged, so that the fields below are filled in before loadScene commits the object
            // and its awake runs.
            GameObject& o = engine.graph().createStaged("Music");
            auto& s = o.add<AudioSource>();
            s.clip = "theme";
            s.loop = true;
            s.playOnStart = true;
            roots.push_back(&o);
        },
        [&] { playsAtNotification = silent.plays().size(); });
    EXPECT_EQ(playsAtNotification, 0u);
    EXPECT_EQ(playedBy(), std::vector<std::string>{"theme@Music"});
}

TEST_F(AudioSourceTest, ADuplicateMusicObjectThatDestroysItselfInAwakeIsNeverHeard) {
    // Component order matters: the source comes first, so its awake and
    // enable run before its sibling destroys the object.
    auto music = [&](std::vector<GameObject*>& roots) {
        GameObject& o = engine.graph().createStaged("Music");
        auto& s = o.add<AudioSource>();
        s.clip = "theme";
        s.loop = true;
        s.playOnStart = true;
        o.add<KeepFirstCopy>();
        roots.push_back(&o);
    };
    loadScene(music);  // the menu: the first copy, which persists
    loadScene(music);  // the next scene brings a second copy
    // The second copy was marked for destruction in its awake, before its start could play. The
    // step carries the destruction out, so the lookup below finds one object.
    engine.step();

    EXPECT_EQ(playedBy(), std::vector<std::string>{"theme@Music"});
    ASSERT_EQ(engine.graph().findAll("Music").size(), 1u);
    auto& kept = engine.find("Music").component<AudioSource>();
    EXPECT_TRUE(kept.isPlaying());
    // The second copy's teardown must not send a stop either, as that might silence the music that
    // is kept.
    EXPECT_TRUE(silent.stops().empty());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsItsChannel) {
    struct Case {
        const char* what;
        std::function<void(AudioSource&)> act;
    };
    const Case cases[] = {
        {"disable the source", [](AudioSource& s) { s.setEnabled(false); }},
        {"deactivate its object", [](AudioSource& s) { s.object().setActive(false); }},
        {"deactivate a parent", [](AudioSource& s) { s.object().parent()->setActive(false); }},
        {"destroy the source", [](AudioSource& s) { s.destroy(); }},
        {"destroy its object", [](AudioSource& s) { s.object().destroy(); }},
        {"destroy a parent", [](AudioSource& s) { s.object().parent()->destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cc::Engine e;
        auto& s = *e.audio().silent();
        GameObject& room = e.graph().create("Room");
        GameObject& o = e.graph().create("Loop", &room);
        auto& src = o.add<AudioSource>();
        src.clip = "hum";
        src.loop = true;
        src.play();
        // Copied before the action, because after the step the source may be gone and can no
        // longer be asked.
        const cc::AudioChannel channel = src.channel();
        // Plays the same clip on another object outside the room, so a stop that reached too far,
        // by clip or by hierarchy, would silence it.
        GameObject& other = e.graph().create("Other");
        auto& bystander = other.add<AudioSource>();
        bystander.clip = "hum";
        bystander.loop = true;
        bystander.play();

        c.act(src);
        e.step();  // destroys take effect at the end of the frame
        EXPECT_FALSE(s.isPlaying(channel));
        EXPECT_TRUE(bystander.isPlaying());
        // Exactly one stop, even where destroying an object also disables its source: the channel
        // is not stopped twice.
        ASSERT_EQ(s.stops().size(), 1u);
        EXPECT_EQ(s.stops()[0].source, "Loop");
    }
}

TEST_F(AudioSourceTest, PlayingADisabledOrInactiveSourceDoesNothingAndLogsNothing) {
    struct Case {
        const char* what;
        std::function<void(AudioSource&)> act;
    };
    const Case cases[] = {
        {"disabled source", [](AudioSource& s) { s.setEnabled(false); }},
        {"inactive object", [](AudioSource& s) { s.object().setActive(false); }},
        {"inactive parent", [](AudioSource& s) { s.object().parent()->setActive(false); }},
        {"object being destroyed", [](AudioSource& s) { s.object().destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cc::Engine e;
        e.log().setEcho(false);
        auto& s = *e.audio().silent();
        GameObject& room = e.graph().create("Room");
        auto& src = e.graph().create("Click", &room).add<AudioSource>();
        src.clip = "click";
        // No step follows, so an object marked for destruction still exists and `src` may be used
        // below, yet play must already refuse.
        c.act(src);
        // Counted after the action, so that the comparison covers what play itself logs.
        const std::size_t lines = e.log().size();
        src.play();
        EXPECT_FALSE(src.isPlaying());
        EXPECT_TRUE(s.plays().empty());
        EXPECT_EQ(e.log().size(), lines);
    }
}

TEST_F(AudioSourceTest, ReEnablingDoesNotReplayAPlayOnStartSource) {
    auto& s = source("Music", "theme", true, true);
    // The activation inside source() has already run the object's start, so the play is recorded
    // without a step.
    ASSERT_EQ(silent.plays().size(), 1u);
    s.setEnabled(false);
    s.setEnabled(true);
    // Playing on start belongs to start, which runs once in a component's life. Enabling again
    // does not bring it back, so the music stays stopped until something calls play.
    EXPECT_EQ(silent.plays().size(), 1u);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ASourceWithoutAClipLogsOneErrorAndPlaysNothing) {
    auto& s = source("Nameless", "");
    s.play();
    EXPECT_TRUE(silent.plays().empty());
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_TRUE(engine.log().contains("AudioSource on \"Nameless\" has no clip to play"));
}

TEST_F(AudioSourceTest, PlaySoundFindsTheSourceByItsObjectName) {
    source("DropSound1", "drop");
    source("DropSound2", "drop");
    cc::playSound(engine.core(), "DropSound2");
    // Both sources carry the same clip, so the object's name alone decides which one sounds.
    EXPECT_EQ(playedBy(), std::vector<std::string>{"drop@DropSound2"});
}

TEST_F(AudioSourceTest, PlaySoundOnAMissingObjectOrSourceThrowsMissingObject) {
    engine.graph().create("Silent");  // no AudioSource
    // This object does have a source, but being inactive it is treated like one that is missing.
    source("Hidden", "drop").object().setActive(false);
    for (const char* name : {"Nowhere", "Silent", "Hidden"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(cc::playSound(engine.core(), name), cc::MissingObject);
    }
    // Inside game code the engine's guard turns that into one error line.
    EXPECT_FALSE(engine.guard("tap", [&] { cc::playSound(engine.core(), "Nowhere"); }));
    // The three direct calls above threw without logging, so the one error comes from the guard.
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_TRUE(silent.plays().empty());
}

TEST_F(AudioSourceTest, PlayAndStopAreReachableByName) {
    // Looping, so the clip's own end cannot be mistaken for the effect of the delayed stop.
    auto& s = source("Bell", "bell", true);
    s.invoke("play", 0.5);
    s.invoke("stop", 1.0);
    // The delayed play is due at exactly 0.5 s and has to have run when this returns; the stop,
    // due at 1.0 s, falls to the second run in the same way.
    engine.run(0.5);
    EXPECT_TRUE(s.isPlaying());
    engine.run(0.5);
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
