/*
 * Plays one scene object's sound through the active audio back end. play() opens a channel the
 * first time and keeps it, so later plays replace this source's own sound, and stop() and
 * isPlaying() ask about that same channel.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.hpp"
#include "platform/core/Core.hpp"

namespace cc {

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    if (clip.empty()) {
        core().log().error("AudioSource on \"" + object().name() + "\" has no clip to play");
        return;
    }
    Audio& audio = core().service<Audio>();
    if (m_channel == 0) m_channel = audio.openChannel();
    // Only the value sent is corrected; the field keeps what was set. A volume of 1.5 is sent as
    // 1, and NaN as 0, so the clip still runs, unheard.
    const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    audio.backend().play(m_channel, {clip, object().name(), v, loop,
                                     music ? AudioGroup::Music : AudioGroup::Effects});
}

void AudioSource::stop() {
    // The channel number is kept for the next play.
    if (m_channel != 0) core().service<Audio>().backend().stop(m_channel);
}

bool AudioSource::isPlaying() const {
    return m_channel != 0 && core().service<Audio>().backend().isPlaying(m_channel);
}

void AudioSource::start() {
    if (playOnStart) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

void AudioSource::reflect(Reflect<AudioSource>& r) {
    r.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("music", &AudioSource::music)
        .field("playOnStart", &AudioSource::playOnStart)
        .operation("play", &AudioSource::play)
        .operation("stop", &AudioSource::stop);
}

void playSound(Core& core, std::string_view objectName) {
    core.find(objectName).component<AudioSource>().play();
}

}  // namespace cc
