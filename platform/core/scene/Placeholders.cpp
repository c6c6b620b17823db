/*
 * Replaces {name} marks in template JSON with the values of one template instance and counts the
 * work against a budget shared by the load. apply walks a value recursively and hands strings that
 * are more than a single placeholder to applyText; both find values through lookup, which throws
 * for unknown names. A scope without a template name returns its input unchanged.
 */
#include "platform/core/scene/Placeholders.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/core/FieldCodec.hpp"

namespace cc::scene {

namespace {

bool isNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The placeholder name at text[open] == '{', or "" when there is none there.
std::string placeholderAt(const std::string& text, std::size_t open) {
    std::size_t end = open + 1;
    // A brace followed by anything but a letter or '_' is plain text, so "{ }" and "{3}" yield no
    // name.
    if (end >= text.size() || !isNameStart(text[end])) return {};
    while (end < text.size() && isNameChar(text[end])) ++end;
    if (end >= text.size() || text[end] != '}') return {};
    return text.substr(open + 1, end - open - 1);
}

}  // namespace

bool isPlaceholderName(const std::string& name) {
    if (name.empty() || !isNameStart(name[0])) return false;
    for (char c : name)
        if (!isNameChar(c)) return false;
    return true;
}

void ExpansionBudget::charge(std::size_t values) {
    // Added before the test, so using exactly the limit still passes and one value more throws.
    m_used += values;
    if (exhausted())
        throw Exhausted("the templates fill in more than " + std::to_string(m_limit) +
                        " values (is a template used too many times?)");
}

// {"a": [1, 2]} counts 4: the object, the list and its two numbers. Keys are not counted.
std::size_t countValues(const nlohmann::json& value) {
    std::size_t n = 1;
    if (value.is_structured())
        for (const auto& item : value) n += countValues(item);
    return n;
}

// An empty list already has depth 1, and [[5]] has depth 2.
std::size_t nestingDepth(const nlohmann::json& value) {
    std::size_t deepest = 0;
    if (!value.is_structured()) return 0;
    for (const auto& item : value) deepest = std::max(deepest, nestingDepth(item));
    return deepest + 1;
}

Placeholders::Placeholders(std::string templateName, Values values, ExpansionBudget* budget)
    : m_template(std::move(templateName)),
      m_values(std::make_shared<const Values>(std::move(values))),
      m_budget(budget) {}

Placeholders Placeholders::forUse(const std::string& usedTemplate,
                                  std::optional<long long> n) const {
    Placeholders caller = *this;
    // At scene level there is no template name yet, and apply would leave "{n}" as literal text;
    // borrowing the used template's name switches replacement on. Inside a template the caller's
    // own name stays, so errors name the template that holds the text.
    if (!inTemplate()) caller.m_template = usedTemplate;
    if (n) caller.m_number = *n;
    return caller;
}

void Placeholders::charge(std::size_t values) const {
    if (m_budget) m_budget->charge(values);
}

const nlohmann::json& Placeholders::lookup(const std::string& name) const {
    // The instance number set by forUse hides an "n" among the shared values, which is the number
    // of the enclosing instance.
    if (m_number && name == "n") return *m_number;
    auto it = m_values->find(name);
    if (it != m_values->end()) return it->second;
    std::vector<std::string> names;
    for (const auto& entry : *m_values) names.push_back(entry.first);
    if (m_number && !m_values->count("n")) names.push_back("n");
    std::sort(names.begin(), names.end());
    std::string known;
    for (const auto& key : names) known += (known.empty() ? "{" : ", {") + key + "}";
    throw FieldError("unknown placeholder \"{" + name + "}\" in template \"" + m_template + "\"" +
                     (known.empty() ? " (it has none)" : " (it has " + known + ")"));
}

std::string Placeholders::applyText(const std::string& text) const {
    if (!inTemplate()) return text;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        // Doubled braces are taken first, so "{{n}}" comes out as "{n}" and is not looked up.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        const std::string name = c == '{' ? placeholderAt(text, i) : std::string();
        if (name.empty()) {
            out += c;
            ++i;
            continue;
        }
        const nlohmann::json& value = lookup(name);
        if (value.is_string()) {
            // Text filled in inside text is work too: one value for each 64 characters.
            const auto& part = value.get_ref<const std::string&>();
            charge(part.size() / 64);
            out += part;
        } else if (value.is_number() || value.is_boolean())
            out += value.dump();
        else
            throw FieldError("placeholder \"{" + name + "}\" holds " + describeJson(value) +
                             ", which can only stand alone as a whole value");
        i += name.size() + 2;
    }
    return out;
}

nlohmann::json Placeholders::apply(const nlohmann::json& value) const {
    if (!inTemplate()) return value;
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text.size() > 2 && text.front() == '{') {
            const std::string name = placeholderAt(text, 0);
            // The name and its two braces must make up the whole string: "{pos}" has 3 + 2 = 5
            // characters and keeps the type of its value, while "{pos}x" becomes text.
            if (!name.empty() && name.size() + 2 == text.size()) {
                const nlohmann::json& whole = lookup(name);
                // Charged before the copy is made. The value is returned as it is, so braces
                // inside it are not filled in again.
                charge(countValues(whole));
                return whole;
            }
        }
        // A string of 130 characters costs 1 + 2 = 3, so long texts use up the budget as well.
        charge(1 + text.size() / 64);
        return applyText(text);
    }
    charge(1);
    if (value.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : value) out.push_back(apply(item));
        return out;
    }
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        // Keys are copied as written; placeholders work in values alone.
        for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = apply(it.value());
        return out;
    }
    return value;
}

}  // namespace cc::scene
