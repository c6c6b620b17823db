/*
 * Imitates a sound device with a clock and records instead of output. play() stores a voice with
 * its end time per channel, and isPlaying(), stop() and playingChannels() compare that end with
 * the clock when asked, so no regular update is needed. The play and stop records are kept apart
 * from the voices.
 */
#include "platform/audio/SilentAudioBackend.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace cc {

SilentAudioBackend::SilentAudioBackend(Clock clock) : m_clock(std::move(clock)) {
    if (!m_clock) throw std::invalid_argument("SilentAudioBackend needs a clock");
}

void SilentAudioBackend::play(AudioChannel channel, const AudioPlay& sound) {
    const Ticks now = m_clock();
    // Settled at the moment of the play; later mute or volume changes leave the record as it is.
    const bool audible = !muted(sound.group) && m_masterVolume > 0 && sound.volume > 0;
    m_plays.push_back(
        {sound.clip, sound.source, channel, sound.loop, sound.volume, audible, sound.group, now});
    // Overwrites the channel's earlier voice without recording a stop. A 2.5 s clip ends at now +
    // toTicks(2.5).
    m_voices[channel] = {sound.clip, sound.source, sound.loop,
                         now + toTicks(clipLength(sound.clip))};
    // The insert comes last, so a clip counts as reported only when there is a reporter to hear of
    // it.
    if (m_reportUnknown && m_lengths.count(sound.clip) == 0 && m_reported.insert(sound.clip).second)
        m_reportUnknown(sound.clip);
}

void SilentAudioBackend::stop(AudioChannel channel) {
    auto it = m_voices.find(channel);
    if (it == m_voices.end()) return;
    // A voice past its end is erased without a record.
    if (sounding(it->second))
        m_stops.push_back({it->second.clip, it->second.source, channel, m_clock()});
    m_voices.erase(it);
}

bool SilentAudioBackend::isPlaying(AudioChannel channel) const {
    auto it = m_voices.find(channel);
    return it != m_voices.end() && sounding(it->second);
}

bool SilentAudioBackend::sounding(const Voice& voice) const {
    // At exactly the end time the clip is over, so a non-looping clip of length 0 never sounds.
    return voice.loop || m_clock() < voice.end;
}

void SilentAudioBackend::setClipLength(std::string clip, double seconds) {
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument("clip \"" + clip + "\": length must be a finite number >= 0");
    m_lengths[std::move(clip)] = seconds;
}

double SilentAudioBackend::clipLength(std::string_view clip) const {
    auto it = m_lengths.find(std::string(clip));
    return it == m_lengths.end() ? kDefaultClipSeconds : it->second;
}

int SilentAudioBackend::playCount(std::string_view clip) const {
    return static_cast<int>(std::count_if(m_plays.begin(), m_plays.end(),
                                          [&](const Played& p) { return p.clip == clip; }));
}

int SilentAudioBackend::playCount(std::string_view clip, std::string_view source) const {
    return static_cast<int>(std::count_if(m_plays.begin(), m_plays.end(), [&](const Played& p) {
        return p.clip == clip && p.source == source;
    }));
}

std::vector<AudioChannel> SilentAudioBackend::playingChannels() const {
    std::vector<AudioChannel> channels;
    for (const auto& [channel, voice] : m_voices)
        if (sounding(voice)) channels.push_back(channel);
    // The map has no fixed order, so sorting makes the list repeatable.
    std::sort(channels.begin(), channels.end());
    return channels;
}

void SilentAudioBackend::clearRecords() {
    // Voices, clip lengths and the set of reported clips stay.
    m_plays.clear();
    m_stops.clear();
}

}  // namespace cc
