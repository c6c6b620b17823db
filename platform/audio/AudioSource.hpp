#pragma once

#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Reflect.hpp"

namespace cc {

// A sound a scene object plays, on a channel of its own. The game reaches a
// sound by its object's name: find("DropSound2").component<AudioSource>().play().
class AudioSource : public Component {
public:
    static constexpr std::string_view typeName = "AudioSource";

    std::string clip;  // a sound asset name
    float volume = 1;
    bool loop = false;
    // Background music: streamed, and switched on and off with the music.
    bool music = false;
    // Plays in start, not in awake or enable: a duplicate music object that
    // destroys itself in awake must never be heard.
    bool playOnStart = false;

    // Starts the clip from its beginning. Does nothing while the source is
    // disabled or its object inactive.
    void play();
    void stop();
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] AudioChannel channel() const { return m_channel; }

    static void reflect(Reflect<AudioSource>& r);

protected:
    void start() override;
    void onDisable() override;
    void onDestroy() override;

private:
    AudioChannel m_channel = 0;  // opened on first play
};

// Plays the AudioSource of the active object with that name; throws
// MissingObject when there is no such object or it has no AudioSource.
void playSound(Core& core, std::string_view objectName);

}  // namespace cc
