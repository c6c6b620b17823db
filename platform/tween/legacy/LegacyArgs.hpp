#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Math.hpp"

namespace cc {

// One value of the named-argument table: a number, a 3-vector or a word.
class LegacyValue {
public:
    LegacyValue(float number) : m_value(number) {}                       // NOLINT
    LegacyValue(double number) : m_value(static_cast<float>(number)) {}  // NOLINT
    LegacyValue(int number) : m_value(static_cast<float>(number)) {}     // NOLINT
    LegacyValue(Vec3 vector) : m_value(vector) {}                        // NOLINT
    LegacyValue(const char* word) : m_value(std::string(word)) {}        // NOLINT
    LegacyValue(std::string word) : m_value(std::move(word)) {}          // NOLINT

    [[nodiscard]] const float* number() const { return std::get_if<float>(&m_value); }
    [[nodiscard]] const Vec3* vector() const { return std::get_if<Vec3>(&m_value); }
    [[nodiscard]] const std::string* word() const { return std::get_if<std::string>(&m_value); }
    // "a number", "a vector" or "a word", for error lines.
    [[nodiscard]] std::string_view kind() const;

private:
    std::variant<float, Vec3, std::string> m_value;
};

struct LegacyArg {
    std::string key;
    LegacyValue value;
};

// Written as {{"time", 0.5f}, {"easeType", "linear"}, ...}.
using LegacyArgs = std::vector<LegacyArg>;

}  // namespace cc
