#pragma once

namespace cc {

// Keeps the sound library's own complaints (the lines ALSA prints while SDL
// probes for a device that is not there) off the terminal for the rest of the
// process. It silences only that library, never the game's own stderr, so it
// is safe while other threads write errors. Call it before the sound system
// starts; calling it again does nothing.
void quietSoundLibrary();

}  // namespace cc
