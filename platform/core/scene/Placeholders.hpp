#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace cc::scene {

// The values one template instance fills in: {n} and the parameters of the
// template's use. Outside a template there are none, and text is literal.
class Placeholders {
public:
    Placeholders() = default;
    Placeholders(std::string templateName, std::map<std::string, nlohmann::json> values);

    [[nodiscard]] bool inTemplate() const { return !m_template.empty(); }
    [[nodiscard]] const std::string& templateName() const { return m_template; }
    [[nodiscard]] const std::map<std::string, nlohmann::json>& values() const { return m_values; }

    // Fills in every string inside the value. A string that is exactly one
    // placeholder becomes that parameter's value, whatever its type (a
    // position, a list); elsewhere a placeholder is replaced by its text.
    // "{{" and "}}" stand for literal braces. Throws FieldError for a name
    // that is not a parameter.
    [[nodiscard]] nlohmann::json apply(const nlohmann::json& value) const;
    [[nodiscard]] std::string applyText(const std::string& text) const;

private:
    [[nodiscard]] const nlohmann::json& lookup(const std::string& name) const;

    std::string m_template;
    std::map<std::string, nlohmann::json> m_values;
};

// A placeholder or parameter name: a letter or '_', then letters, digits, '_'.
[[nodiscard]] bool isPlaceholderName(const std::string& name);

}  // namespace cc::scene
