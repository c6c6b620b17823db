#pragma once

namespace cc {

// Keeps the sound library's own complaints (the lines ALSA prints while SDL
// probes for a device that is not there) off the terminal, for as long as it
// lives. It silences only that library, never the game's own stderr, so it is
// safe while other threads write errors.
class QuietSoundLibrary {
public:
    QuietSoundLibrary();
    ~QuietSoundLibrary();
    QuietSoundLibrary(const QuietSoundLibrary&) = delete;
    QuietSoundLibrary& operator=(const QuietSoundLibrary&) = delete;

private:
    void* m_library = nullptr;  // held so that SDL's later loading finds it, handler and all
};

}  // namespace cc
