#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cc {

// What a sprite may hold, so that no file can stall a frame: the rasteriser's
// time grows faster than linearly with a path's segments (10,000 crossing
// segments take 2 s, 30,000 take 36 s at 1500 x 1000). The largest shipped
// sprite is 5.7 KB with 91 elements and 584 numbers; at these limits the
// worst case measured takes 0.33 s, once, and is then cached.
struct SvgBudget {
    static constexpr std::size_t kMaxBytes = 256 * 1024;
    static constexpr std::size_t kMaxElements = 2000;
    static constexpr std::size_t kMaxNumbers = 10000;
};

// Counted in one pass over the text, without parsing it: an element is a '<',
// a number a run of digits (so "1.5" counts twice).
struct SvgComplexity {
    std::size_t elements = 0;
    std::size_t numbers = 0;
};
[[nodiscard]] SvgComplexity measureSvg(std::string_view text);

// Why the sprite at `path` is over its budget, or empty when it is not.
[[nodiscard]] std::string svgOverBudget(std::string_view text, const std::string& path);

// A sprite's text, or why there is none: not there, not a plain file (a
// folder, a loop of links), larger than the budget or unreadable. Never throws.
struct SvgFileText {
    std::string text;
    std::string problem;  // empty when the text was read
};
[[nodiscard]] SvgFileText readSvgFile(const std::string& path,
                                      std::size_t maxBytes = SvgBudget::kMaxBytes);

// At most the first `bytes` of the file, where the root element sits; empty
// when it cannot be read.
[[nodiscard]] std::string readSvgHead(const std::string& path, std::size_t bytes);

}  // namespace cc
