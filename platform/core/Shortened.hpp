#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cc {

// Text from outside echoed in a message, cut after about `limit` bytes (at
// the start of a UTF-8 character) with "..." after it, as the log cuts
// addresses and answers: a bad megabyte is not worth a megabyte of error.
[[nodiscard]] inline std::string shortened(std::string_view text, std::size_t limit = 120) {
    if (text.size() <= limit) return std::string(text);
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace cc
