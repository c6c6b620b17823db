/*
 * Parses numbers strictly: the whole text must match, and a bad or out-of-range one gives nothing
 * instead of a partial value.
 */
#include "platform/runner/DecimalNumber.hpp"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace cc {

namespace {

bool isDigit(char c) {
    // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::optional<double> parseDecimal(const std::string& text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." and "-" do not.
    std::size_t digits = 0;
    while (at < text.size() && isDigit(text[at])) ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at])) ++at, ++digits;
    }
    if (digits == 0 || at != text.size()) return std::nullopt;
    // The text is plain decimal now, which strtod reads alike in the "C" locale.
    const double v = std::strtod(text.c_str(), nullptr);
    // Several hundred digits are well formed but overflow to infinity.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> parseSeconds(const std::string& text) {
    const std::optional<double> v = parseDecimal(text);
    if (!v || *v < 0 || *v > kLongestSeconds) return std::nullopt;
    return v;
}

std::optional<int> parseCount(const std::string& text) {
    // INT_MAX has 10 digits, so longer text is refused before the sum could overflow; leading
    // zeros count towards the length.
    if (text.empty() || text.size() > 10) return std::nullopt;
    long long v = 0;
    for (char c : text) {
        if (!isDigit(c)) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace cc
