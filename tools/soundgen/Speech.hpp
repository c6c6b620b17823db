#pragma once

#include <optional>
#include <string>

#include "tools/soundgen/Signal.hpp"

namespace soundgen {

// The speech synthesisers and the converter that trims and resamples their
// voice. festival's HTS voice sounds like a person; espeak-ng, the robotic
// one, stands in when festival is missing. Any may be missing; without a
// voice the cheers and prompts are chimes only.
struct SpeechTools {
    std::string festival;  // its text2wave, with the cmu_us_slt_arctic_hts voice installed
    std::string espeak;
    std::string sox;
    std::string workDir;  // for the temporary files

    [[nodiscard]] bool available() const {
        return !sox.empty() && (!festival.empty() || !espeak.empty());
    }
    [[nodiscard]] const char* voiceName() const {
        if (!available()) return "no";
        return festival.empty() ? "espeak-ng" : "festival";
    }
};

// The spoken phrase, trimmed of silence, at kRate: festival's voice, else
// espeak-ng's; nothing when both are missing or fail (`why` then says what happened).
[[nodiscard]] std::optional<Signal> speak(const SpeechTools& tools, const std::string& text,
                                          std::string& why);

}  // namespace soundgen
