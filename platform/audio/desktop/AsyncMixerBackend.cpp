/*
 * Forwards calls to the silent back end until a device is taken over, then to the mixer; active()
 * chooses by whether m_mixer is set. A worker thread opens the device and passes it back through a
 * future, which update() polls and finishOpening() waits on. Volume, mutes, pause and running
 * loops are remembered meanwhile, and takeOver() replays them into the new mixer.
 */
#include "platform/audio/desktop/AsyncMixerBackend.hpp"

#include <chrono>

#include "platform/audio/sdl/ClipLengths.hpp"
#include "platform/core/Core.hpp"

namespace cc {

AsyncMixerBackend::AsyncMixerBackend(Core& core, std::string soundsDir)
    : m_core(core),
      m_soundsDir(std::move(soundsDir)),
      m_silent([&core] { return core.timeline().now(); }) {
    learnClipLengths(m_silent, m_soundsDir, core.log());
    // The task captures nothing, so the thread shares no member of this object; its outcome
    // travels only through the future.
    m_opening = std::async(std::launch::async, [] {
        Opening opening;
        opening.device = SdlAudioDevice::open(opening.error);
        return opening;
    });
}

AsyncMixerBackend::~AsyncMixerBackend() {
    // The mixer goes before a device still in the future could close under it.
    m_mixer.reset();
}

AudioBackend& AsyncMixerBackend::active() const {
    if (m_mixer) return *m_mixer;
    return m_silent;
}

void AsyncMixerBackend::play(AudioChannel channel, const AudioPlay& sound) {
    if (!m_mixer) {
        // A one-shot replaces what the channel looped, so the older loop is forgotten here, or it
        // could come back at the takeover.
        if (sound.loop)
            m_loops[channel] = sound;
        else
            m_loops.erase(channel);
    }
    active().play(channel, sound);
}

void AsyncMixerBackend::stop(AudioChannel channel) {
    m_loops.erase(channel);
    active().stop(channel);
}

bool AsyncMixerBackend::isPlaying(AudioChannel channel) const {
    return active().isPlaying(channel);
}

void AsyncMixerBackend::setMasterVolume(float volume) {
    m_masterVolume = volume;
    active().setMasterVolume(volume);
}

void AsyncMixerBackend::setMuted(AudioGroup group, bool muted) {
    m_muted[static_cast<std::size_t>(group)] = muted;
    active().setMuted(group, muted);
}

void AsyncMixerBackend::setPaused(bool paused) {
    m_paused = paused;
    active().setPaused(paused);
}

void AsyncMixerBackend::update() {
    if (m_opening.valid() &&
        m_opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        takeOver();
}

void AsyncMixerBackend::finishOpening() {
    if (m_opening.valid()) takeOver();
}

void AsyncMixerBackend::takeOver() {
    // get() leaves the future invalid, so neither update() nor finishOpening() can take over a
    // second time.
    Opening opening = m_opening.get();
    if (!opening.device) {
        m_core.log().info(kNoAudioDeviceLine);
        m_loops.clear();
        return;
    }
    m_mixer = std::make_unique<SdlMixerBackend>(m_core, std::move(opening.device), m_soundsDir);
    // The settings go in before the loops, so that no loop starts under the mixer's defaults.
    m_mixer->setMasterVolume(m_masterVolume);
    for (const AudioGroup group : {AudioGroup::Effects, AudioGroup::Music})
        m_mixer->setMuted(group, m_muted[static_cast<std::size_t>(group)]);
    m_mixer->setPaused(m_paused);
    for (const auto& [channel, sound] : m_loops)
        if (m_silent.isPlaying(channel)) m_mixer->play(channel, sound);
    m_loops.clear();
}

}  // namespace cc
