#pragma once

#include <optional>
#include <string>

namespace cc {

// The longest time a run or one script command may ask for (about 115 days):
// longer ones are typing errors, and they would overflow the frame counts.
inline constexpr double kLongestSeconds = 1e7;

// A plain decimal number as people type it ("12", "-0.5", ".25"): no hex,
// exponent, infinity or NaN, which strtod alone would take. Nothing when the
// text is anything else.
[[nodiscard]] std::optional<double> parseDecimal(const std::string& text);

// A plain decimal of seconds, from 0 to kLongestSeconds.
[[nodiscard]] std::optional<double> parseSeconds(const std::string& text);

// Digits only, within int: a build index or a window size.
[[nodiscard]] std::optional<int> parseCount(const std::string& text);

}  // namespace cc
