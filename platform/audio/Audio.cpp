/*
 * Keeps the sound settings and passes them to whichever back end is active. The settings live here
 * rather than in the back end, so setBackend() can bring a new one to the same state.
 */
#include "platform/audio/Audio.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/core/Core.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace cc {

namespace {
std::unique_ptr<AudioBackend> makeSilent(Core& core) {
    // The clock holds a reference to the core, which must outlive the back end, and reads the time
    // afresh at each call.
    return std::make_unique<SilentAudioBackend>([&core] { return core.timeline().now(); });
}
}  // namespace

Audio::Audio(Core& core) : m_core(core), m_backend(makeSilent(core)) {}

Audio::~Audio() = default;

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    m_backend = backend ? std::move(backend) : makeSilent(m_core);
    m_backend->setMasterVolume(m_volume);
    applyMutes();
    m_backend->setPaused(m_paused);
}

SilentAudioBackend* Audio::silent() {
    return dynamic_cast<SilentAudioBackend*>(m_backend.get());
}

void Audio::setMuted(bool muted) {
    m_muted = muted;
    applyMutes();
}

void Audio::setMusicOn(bool on) {
    m_musicOn = on;
    applyMutes();
}

void Audio::setSoundsOn(bool on) {
    m_soundsOn = on;
    applyMutes();
}

void Audio::setPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    m_backend->setPaused(paused);
}

void Audio::applyMutes() {
    // With music off and nothing else muted, Music is muted and Effects stay audible; the overall
    // mute silences both without changing either switch.
    m_backend->setMuted(AudioGroup::Music, m_muted || !m_musicOn);
    m_backend->setMuted(AudioGroup::Effects, m_muted || !m_soundsOn);
}

void Audio::setVolume(float volume) {
    // Tested first because clamp would let a NaN through.
    if (std::isnan(volume)) {
        m_core.log().error("audio: volume must be a number; kept " + std::to_string(m_volume));
        return;
    }
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    m_backend->setMasterVolume(m_volume);
}

void registerAudioTypes(TypeRegistry& registry) {
    registry.add<AudioSource>();
}

}  // namespace cc
