#pragma once

#include <string_view>

#include "platform/audio/AudioBackend.hpp"

namespace cc {

class Core;

// The sound of a press on a button: UI buttons get it from the pointer path,
// buttons that game code hit-tests itself ask for it. One channel for all of
// them, so quick presses cut one another short instead of piling up.
class PressSound {
public:
    explicit PressSound(Core& core) : m_core(core) {}

    // `source` names the button, for the logs and tests of the sound back end.
    void play(std::string_view source, std::string_view clip = kDefaultClip);

    static constexpr std::string_view kDefaultClip = "click";

private:
    Core& m_core;
    AudioChannel m_channel = 0;
};

}  // namespace cc
