/*
 * Hands the core and the sounds directory to openSdlAudio and returns its result.
 */
#include "platform/audio/sdl/SoundOutput.hpp"

#include "platform/audio/sdl/SdlMixerBackend.hpp"

namespace cc {

std::unique_ptr<AudioBackend> openSoundOutput(Core& core, const std::string& soundsDir) {
    return openSdlAudio(core, soundsDir);
}

}  // namespace cc
