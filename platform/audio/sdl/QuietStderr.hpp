#pragma once

namespace cc {

// While it lives, what the process writes to stderr goes nowhere: the sound
// system's own libraries print their probing of absent devices there, which
// a player must not see (the game says once, itself, that it plays silently).
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved = -1;
};

}  // namespace cc
