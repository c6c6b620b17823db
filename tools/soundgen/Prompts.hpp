#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/Signal.hpp"
#include "tools/soundgen/Speech.hpp"

namespace soundgen::prompts {

// A spoken line that tells a child who cannot read what to do next.
struct Prompt {
    std::string name;  // the clip's file name, without .wav
    std::string words;
};

// The stages' first steps, then the idle hand's generic lines.
[[nodiscard]] const std::vector<Prompt>& all();

// The voice alone, or without one a soft "look here" chime of the prompt's own.
[[nodiscard]] Signal spoken(const Prompt& prompt, const SpeechTools& tools);

}  // namespace soundgen::prompts
