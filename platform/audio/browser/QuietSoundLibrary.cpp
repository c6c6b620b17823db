// A page has no system sound library that could speak on the terminal.
#include "platform/audio/sdl/QuietSoundLibrary.hpp"

namespace cc {

void quietSoundLibrary() {}

}  // namespace cc
