#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.hpp"

namespace cc {

class Core;

// The game's sound output as the build's form makes it: on the desktop the
// device opens on a thread of its own while the first frames are drawn; a
// page opens it at once (the browser starts it with the first gesture).
// Null when no device opens and the silent back end stays.
[[nodiscard]] std::unique_ptr<AudioBackend> openSoundOutput(Core& core,
                                                            const std::string& soundsDir);

}  // namespace cc
