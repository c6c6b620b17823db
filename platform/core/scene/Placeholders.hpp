#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.hpp"

namespace cc::scene {

// The templates' work in one scene load, in values filled in: a small file
// with templates inside templates must not ask for millions of objects.
class ExpansionBudget {
public:
    explicit ExpansionBudget(std::size_t values) : m_limit(values) {}

    // Throws Exhausted once the scene asks for more than the limit.
    void charge(std::size_t values);
    [[nodiscard]] bool exhausted() const { return m_used > m_limit; }
    [[nodiscard]] std::size_t limit() const { return m_limit; }

    class Exhausted : public FieldError {
    public:
        using FieldError::FieldError;
    };

private:
    std::size_t m_limit;
    std::size_t m_used = 0;
};

// The values one template instance fills in: {n} and the parameters of the
// template's use. Outside a template there are none, and text is literal.
class Placeholders {
public:
    using Values = std::map<std::string, nlohmann::json>;

    Placeholders() = default;
    Placeholders(std::string templateName, Values values, ExpansionBudget* budget = nullptr);

    [[nodiscard]] bool inTemplate() const { return !m_template.empty(); }
    [[nodiscard]] const std::string& templateName() const { return m_template; }

    // The scope of a template use's "with" and "each": these values, with {n}
    // the new instance's number (when it has one). Shares the values.
    [[nodiscard]] Placeholders forUse(const std::string& usedTemplate,
                                      std::optional<long long> n) const;

    // Fills in every string inside the value. A string that is exactly one
    // placeholder becomes that parameter's value, whatever its type (a
    // position, a list); elsewhere a placeholder is replaced by its text.
    // "{{" and "}}" stand for literal braces. Throws FieldError for a name
    // that is not a parameter.
    [[nodiscard]] nlohmann::json apply(const nlohmann::json& value) const;
    [[nodiscard]] std::string applyText(const std::string& text) const;

private:
    [[nodiscard]] const nlohmann::json& lookup(const std::string& name) const;
    void charge(std::size_t values) const;

    std::string m_template;
    std::shared_ptr<const Values> m_values = std::make_shared<const Values>();
    std::optional<nlohmann::json> m_number;  // {n}, over the shared values
    ExpansionBudget* m_budget = nullptr;
};

// A placeholder or parameter name: a letter or '_', then letters, digits, '_'.
[[nodiscard]] bool isPlaceholderName(const std::string& name);

// How many values a JSON value holds, itself included.
[[nodiscard]] std::size_t countValues(const nlohmann::json& value);
// How deeply arrays and objects nest in it: 0 for a plain value.
[[nodiscard]] std::size_t nestingDepth(const nlohmann::json& value);

}  // namespace cc::scene
