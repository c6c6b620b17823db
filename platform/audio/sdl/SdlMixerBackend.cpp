/*
 * Plays effects on mixer channels and music on the mixer's single music stream. play() picks the
 * path by the sound's group; effects go through clip() for the decoded sound and
 * claimMixerChannel() for a place to play it, music goes through playMusic(). m_mixerChannels maps
 * an engine channel to its mixer channel and m_voices maps back, so the two must change together.
 * Finished sounds keep their entries until they are stopped or their place is claimed again, so an
 * entry alone does not mean that something is heard.
 */
#include "platform/audio/sdl/SdlMixerBackend.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include <SDL.h>

#include "platform/audio/sdl/ClipLengths.hpp"
#include "platform/audio/sdl/MixerLibrary.hpp"
#include "platform/core/Core.hpp"

namespace cc {

SdlMixerBackend::SdlMixerBackend(Core& core, std::unique_ptr<SdlAudioDevice> device,
                                 std::string soundsDir)
    : m_core(core), m_device(std::move(device)), m_soundsDir(std::move(soundsDir)) {
    // Asking for -1 channels changes nothing and returns the current count, so m_voices starts
    // with one entry for each mixer channel.
    m_voices.resize(static_cast<std::size_t>(std::max(0, sdlMixer().AllocateChannels(-1))));
    std::error_code ec;
    if (!std::filesystem::is_directory(m_soundsDir, ec))
        m_core.log().error("audio: no sounds directory at \"" + m_soundsDir + "\"");
}

SdlMixerBackend::~SdlMixerBackend() {
    // Clips are freed before the device closes (member order); stop first so
    // no channel is mid-chunk while they go.
    sdlMixer().HaltChannel(-1);
    sdlMixer().HaltMusic();
}

void SdlMixerBackend::play(AudioChannel channel, const AudioPlay& sound) {
    if (sound.group == AudioGroup::Music) {
        // A channel that turns from an effect to music gives up its mixer channel first; otherwise
        // the effect would play on under the music.
        if (mixerChannel(channel) >= 0) stop(channel);
        playMusic(channel, sound);
        return;
    }
    // The opposite change: an effect on the channel that holds the music ends the music.
    if (channel == m_musicChannel) stopMusic();
    Mix_Chunk* chunk = clip(sound.clip);
    if (chunk == nullptr) {
        stop(channel);  // the new sound replaces the old one even when it cannot be heard
        return;
    }
    const int mix = claimMixerChannel(channel);
    // claimMixerChannel() has already logged why there is none.
    if (mix < 0) return;
    m_voices[static_cast<std::size_t>(mix)].volume = sound.volume;
    // Set before the start, so the clip does not begin at the level of the mixer channel's
    // previous sound.
    applyVolume(mix);
    // The mixer counts repeats after the first pass here: 0 plays once, -1 loops without end.
    if (sdlMixer().PlayChannel(mix, chunk, sound.loop ? -1 : 0) < 0) {
        m_core.log().error("audio: cannot play \"" + sound.clip + "\" for \"" + sound.source +
                           "\": " + Mix_GetError());
        release(channel);
    }
}

void SdlMixerBackend::stop(AudioChannel channel) {
    if (channel == m_musicChannel) {
        stopMusic();
        return;
    }
    const int mix = mixerChannel(channel);
    if (mix < 0) return;
    sdlMixer().HaltChannel(mix);
    release(channel);
}

bool SdlMixerBackend::isPlaying(AudioChannel channel) const {
    // m_musicChannel stays set after a piece runs out by itself, so the mixer has to be asked.
    if (channel == m_musicChannel) return sdlMixer().PlayingMusic() != 0;
    const int mix = mixerChannel(channel);
    return mix >= 0 && sdlMixer().Playing(mix) != 0;
}

void SdlMixerBackend::setMasterVolume(float volume) {
    // clamp() would let NaN through, and rounding NaN to an integer has no defined result. NaN
    // becomes 0, and 1.5 becomes 1.
    m_masterVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    for (const auto& [channel, mix] : m_mixerChannels) applyVolume(mix);
    applyMusicVolume();
}

void SdlMixerBackend::setMuted(AudioGroup group, bool muted) {
    m_muted[static_cast<std::size_t>(group)] = muted;
    if (group == AudioGroup::Music) {
        applyMusicVolume();
        return;
    }
    for (const auto& [channel, mix] : m_mixerChannels) applyVolume(mix);
}

void SdlMixerBackend::setPaused(bool paused) {
    if (paused) {
        sdlMixer().Pause(-1);
        sdlMixer().PauseMusic();
    } else {
        sdlMixer().Resume(-1);
        sdlMixer().ResumeMusic();
    }
}

int SdlMixerBackend::mixerChannel(AudioChannel channel) const {
    auto it = m_mixerChannels.find(channel);
    return it == m_mixerChannels.end() ? -1 : it->second;
}

std::string SdlMixerBackend::clipPath(const std::string& name) {
    // An earlier failure was logged when the name was added, so this returns without a second
    // line.
    if (m_failedClips.count(name) != 0) return {};
    auto fail = [&](const std::string& why) {
        m_failedClips.insert(name);
        m_core.log().error(why);
        return std::string();
    };
    if (name.empty() || name.find_first_of("/\\") != std::string::npos)
        return fail("audio: clip name \"" + name + "\" is not a file name");
    std::string path = clipFile(m_soundsDir, name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return fail("audio: sound \"" + name + "\" not found at \"" + path + "\"");
    return path;
}

Mix_Chunk* SdlMixerBackend::clip(const std::string& name) {
    // The cache is keyed by the name as given, so "door" and "door.wav" are decoded separately.
    // The returned pointer still belongs to m_clips; callers must not free it.
    if (auto it = m_clips.find(name); it != m_clips.end()) return it->second.get();
    const std::string path = clipPath(name);
    if (path.empty()) return nullptr;
    // The final 1 tells the mixer to close the stream itself. A file that cannot be opened gives a
    // null stream, which the mixer answers with null, so the check below covers both failures.
    MixChunk chunk(sdlMixer().LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1));
    if (!chunk) {
        m_failedClips.insert(name);
        m_core.log().error("audio: sound \"" + name + "\" cannot be read from \"" + path +
                           "\": " + Mix_GetError());
        return nullptr;
    }
    return m_clips.emplace(name, std::move(chunk)).first->second.get();
}

void SdlMixerBackend::playMusic(AudioChannel channel, const AudioPlay& sound) {
    stopMusic();
    // The same piece again reuses the loaded music. The name is cleared before loading and set
    // only on success, so it never matches while m_music is null.
    if (m_musicClip != sound.clip) {
        m_music.reset();
        m_musicClip.clear();
        const std::string path = clipPath(sound.clip);
        if (path.empty()) return;
        m_music.reset(sdlMixer().LoadMUS(path.c_str()));
        if (!m_music) {
            m_failedClips.insert(sound.clip);
            m_core.log().error("audio: music \"" + sound.clip + "\" cannot be read from \"" + path +
                               "\": " + Mix_GetError());
            return;
        }
        m_musicClip = sound.clip;
    }
    m_musicChannel = channel;
    m_musicVolume = sound.volume;
    applyMusicVolume();
    // For music, one pass is 1 (0 would be taken as one as well), forever is -1.
    if (sdlMixer().PlayMusic(m_music.get(), sound.loop ? -1 : 1) != 0) {
        m_core.log().error("audio: cannot play \"" + sound.clip + "\" for \"" + sound.source +
                           "\": " + Mix_GetError());
        m_musicChannel = 0;
    }
}

void SdlMixerBackend::stopMusic() {
    // Channel 0 means no music. The piece stays loaded after a stop, ready for playMusic() to
    // start again.
    if (m_musicChannel == 0) return;
    sdlMixer().HaltMusic();
    m_musicChannel = 0;
}

void SdlMixerBackend::applyMusicVolume() const {
    // The factors multiply before scaling to the mixer's 0 to 128: a volume of 0.5 under a master
    // of 0.5 gives 0.25 * 128 = 32.
    const float level = muted(AudioGroup::Music) ? 0.0f : m_musicVolume * m_masterVolume;
    sdlMixer().VolumeMusic(static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

int SdlMixerBackend::claimMixerChannel(AudioChannel channel) {
    if (const int mix = mixerChannel(channel); mix >= 0) return mix;
    // Stops at the first mixer channel without an owner or whose sound has ended. A paused one
    // still counts as playing, so it is not taken from its owner.
    std::size_t free = 0;
    while (free < m_voices.size() && m_voices[free].owner != 0 &&
           sdlMixer().Playing(static_cast<int>(free)) != 0)
        ++free;
    if (free == m_voices.size()) {
        // Doubles the count, with at least 8: 0 becomes 8, 8 becomes 16.
        const int wanted = std::max<int>(8, static_cast<int>(m_voices.size()) * 2);
        const int got = sdlMixer().AllocateChannels(wanted);
        // The mixer may grant fewer than asked; index free exists only if it grants more than
        // free.
        if (got <= static_cast<int>(free)) {
            m_core.log().error("audio: no mixer channel left (" + std::to_string(got) + ")");
            return -1;
        }
        m_voices.resize(static_cast<std::size_t>(got));
    }
    Voice& voice = m_voices[free];
    // Without this the former owner would still map here, and stopping it would halt the new
    // sound.
    if (voice.owner != 0) m_mixerChannels.erase(voice.owner);  // its sound has ended
    voice.owner = channel;
    const int mix = static_cast<int>(free);
    m_mixerChannels[channel] = mix;
    return mix;
}

// Clears both directions of the mapping but does not halt the sound; stop() does that first.
void SdlMixerBackend::release(AudioChannel channel) {
    auto it = m_mixerChannels.find(channel);
    if (it == m_mixerChannels.end()) return;
    m_voices[static_cast<std::size_t>(it->second)].owner = 0;
    m_mixerChannels.erase(it);
}

void SdlMixerBackend::applyVolume(int mix) const {
    const float level = muted(AudioGroup::Effects)
                            ? 0.0f
                            : m_voices[static_cast<std::size_t>(mix)].volume * m_masterVolume;
    sdlMixer().Volume(mix, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

// Opens the device on the calling thread and returns only when that has ended; the back end then
// owns the device.
std::unique_ptr<AudioBackend> openSdlAudio(Core& core, const std::string& soundsDir) {
    std::string error;
    auto device = SdlAudioDevice::open(error);
    if (!device) {
        core.log().info(kNoAudioDeviceLine);
        return nullptr;
    }
    return std::make_unique<SdlMixerBackend>(core, std::move(device), soundsDir);
}

}  // namespace cc
