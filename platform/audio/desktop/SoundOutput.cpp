/*
 * Returns a back end at once, while its device still opens on another thread.
 */
#include "platform/audio/sdl/SoundOutput.hpp"

#include "platform/audio/desktop/AsyncMixerBackend.hpp"

namespace cc {

std::unique_ptr<AudioBackend> openSoundOutput(Core& core, const std::string& soundsDir) {
    return std::make_unique<AsyncMixerBackend>(core, soundsDir);
}

}  // namespace cc
