/*
 * Plays clips on a single channel, opened at the first request that names a clip and reused
 * afterwards; an empty clip name is silent.
 */
#include "platform/engine/PressSound.hpp"

#include <string>

#include "platform/audio/Audio.hpp"
#include "platform/core/Core.hpp"

namespace cc {

void PressSound::play(std::string_view source, std::string_view clip) {
    if (clip.empty()) return;
    Audio& audio = m_core.service<Audio>();
    if (m_channel == 0) m_channel = audio.openChannel();
    audio.backend().play(m_channel, {std::string(clip), std::string(source), 1, false});
}

}  // namespace cc
