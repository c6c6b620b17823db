#include "platform/core/scene/Placeholders.hpp"

#include <cctype>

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

Placeholders::Placeholders(std::string templateName, std::map<std::string, nlohmann::json> values)
    : m_template(std::move(templateName)), m_values(std::move(values)) {}

const nlohmann::json& Placeholders::lookup(const std::string& name) const {
    auto it = m_values.find(name);
    if (it != m_values.end()) return it->second;
    std::string known;
    for (const auto& [key, value] : m_values) known += (known.empty() ? "{" : ", {") + key + "}";
    throw FieldError("unknown placeholder \"{" + name + "}\" in template \"" + m_template + "\"" +
                     (known.empty() ? " (it has none)" : " (it has " + known + ")"));
}

std::string Placeholders::applyText(const std::string& text) const {
    if (!inTemplate()) return text;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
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
        if (value.is_string())
            out += value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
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
            if (!name.empty() && name.size() + 2 == text.size()) return lookup(name);
        }
        return applyText(text);
    }
    if (value.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : value) out.push_back(apply(item));
        return out;
    }
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = apply(it.value());
        return out;
    }
    return value;
}

}  // namespace cc::scene
