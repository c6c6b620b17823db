#pragma once

#include <optional>
#include <string>

#include "tools/soundgen/Signal.hpp"

namespace soundgen {

// The speech synthesiser and the converter that trims, brightens and
// resamples its voice. Either may be missing; the cheers then are chimes only.
struct SpeechTools {
    std::string espeak;
    std::string sox;
    std::string workDir;  // for the temporary files

    [[nodiscard]] bool available() const { return !espeak.empty() && !sox.empty(); }
};

// The spoken phrase, trimmed of silence, at kRate; nothing when a tool is
// missing or fails (`why` then says what happened).
[[nodiscard]] std::optional<Signal> speak(const SpeechTools& tools, const std::string& text,
                                          std::string& why);

}  // namespace soundgen
