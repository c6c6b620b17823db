#include "platform/render/SvgSize.hpp"

#include <cmath>
#include <cstddef>

namespace cc {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A number as SVG writes one (sign, digits, fraction, exponent), read from
// `at` on, which it then passes. By hand: strtof follows the C locale and
// from_chars for floats is not everywhere yet.
std::optional<double> readNumber(std::string_view s, std::size_t& at) {
    std::size_t i = at;
    double sign = 1;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) sign = s[i++] == '-' ? -1 : 1;
    double mantissa = 0;
    int decimals = 0;
    bool digits = false;
    for (; i < s.size() && isDigit(s[i]); ++i, digits = true)
        mantissa = mantissa * 10 + (s[i] - '0');
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit(s[i]); ++i, ++decimals, digits = true)
            mantissa = mantissa * 10 + (s[i] - '0');
    if (!digits) return std::nullopt;
    int exponent = 0;
    // An 'e' not followed by digits begins a unit (em, ex).
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        int exponentSign = 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponentSign = s[j++] == '-' ? -1 : 1;
        if (j < s.size() && isDigit(s[j])) {
            for (; j < s.size() && isDigit(s[j]); ++j)
                if (exponent < 1000) exponent = exponent * 10 + (s[j] - '0');
            exponent *= exponentSign;
            i = j;
        }
    }
    at = i;
    return sign * mantissa * std::pow(10.0, exponent - decimals);
}

// Pixels in one of the unit, at 96 pixels an inch and a 16 pixel font; 0
// for a unit that says nothing about the picture's own size.
double pixelsPer(std::string_view unit) {
    struct Unit {
        std::string_view name;
        double pixels;
    };
    static constexpr Unit kUnits[] = {
        {"", 1},    {"px", 1},           {"in", 96},          {"pt", 96.0 / 72},
        {"pc", 16}, {"cm", 96.0 / 2.54}, {"mm", 96.0 / 25.4}, {"q", 96.0 / 101.6},
        {"em", 16}, {"ex", 8},
    };
    for (const Unit& u : kUnits)
        if (equalsIgnoringCase(unit, u.name)) return u.pixels;
    return 0;
}

std::optional<double> lengthInPixels(std::string_view value) {
    value = trimmed(value);
    std::size_t at = 0;
    const std::optional<double> number = readNumber(value, at);
    if (!number) return std::nullopt;
    const double per = pixelsPer(value.substr(at));
    if (per <= 0) return std::nullopt;
    return *number * per;
}

// The viewBox's width and height: four numbers apart by spaces or a comma.
std::optional<Vec2> viewBoxSize(std::string_view value) {
    double numbers[4];
    std::size_t at = 0;
    for (int n = 0; n < 4; ++n) {
        while (at < value.size() && isSpace(value[at])) ++at;
        if (n > 0 && at < value.size() && value[at] == ',') ++at;
        while (at < value.size() && isSpace(value[at])) ++at;
        const std::optional<double> number = readNumber(value, at);
        if (!number) return std::nullopt;
        numbers[n] = *number;
    }
    return Vec2{static_cast<float>(numbers[2]), static_cast<float>(numbers[3])};
}

// Where the root element's attributes begin, just past "<svg"; npos when the
// first element is not an svg one. Comments, processing instructions and
// the doctype before it are passed over.
std::size_t rootAttributes(std::string_view text) {
    std::size_t at = 0;
    for (;;) {
        at = text.find('<', at);
        if (at == std::string_view::npos) return at;
        const std::string_view rest = text.substr(at);
        std::string_view close;
        if (rest.substr(0, 4) == "<!--")
            close = "-->";
        else if (rest.substr(0, 2) == "<?")
            close = "?>";
        else if (rest.substr(0, 2) == "<!")
            close = ">";
        if (close.empty()) {
            const bool svg = rest.substr(0, 4) == "<svg" && (rest.size() == 4 || isSpace(rest[4]) ||
                                                             rest[4] == '>' || rest[4] == '/');
            return svg ? at + 4 : std::string_view::npos;
        }
        const std::size_t end = text.find(close, at + 2);
        if (end == std::string_view::npos) return end;
        at = end + close.size();
    }
}

struct RootAttributes {
    std::optional<std::string_view> width, height, viewBox;
};

RootAttributes readRootAttributes(std::string_view text, std::size_t at) {
    RootAttributes found;
    auto nameEnds = [](char c) { return isSpace(c) || c == '=' || c == '>' || c == '/'; };
    while (at < text.size()) {
        while (at < text.size() && isSpace(text[at])) ++at;
        if (at >= text.size() || text[at] == '>' || text[at] == '/') break;
        const std::size_t nameAt = at;
        while (at < text.size() && !nameEnds(text[at])) ++at;
        const std::string_view name = text.substr(nameAt, at - nameAt);
        while (at < text.size() && isSpace(text[at])) ++at;
        if (at >= text.size() || text[at] != '=') {
            if (name.empty()) break;  // a stray character: the tag cannot be read further
            continue;                 // an attribute without a value
        }
        ++at;
        while (at < text.size() && isSpace(text[at])) ++at;
        if (at >= text.size()) break;
        std::string_view value;
        if (const char quote = text[at]; quote == '"' || quote == '\'') {
            const std::size_t end = text.find(quote, at + 1);
            if (end == std::string_view::npos) break;  // cut off: the value is not whole
            value = text.substr(at + 1, end - at - 1);
            at = end + 1;
        } else {
            const std::size_t valueAt = at;
            while (at < text.size() && !isSpace(text[at]) && text[at] != '>') ++at;
            value = text.substr(valueAt, at - valueAt);
        }
        std::optional<std::string_view>* slot = name == "width"     ? &found.width
                                                : name == "height"  ? &found.height
                                                : name == "viewBox" ? &found.viewBox
                                                                    : nullptr;
        if (slot && !*slot) *slot = value;
    }
    return found;
}

}  // namespace

std::optional<Vec2> svgPixelSize(std::string_view head) {
    const std::size_t at = rootAttributes(head);
    if (at == std::string_view::npos) return std::nullopt;
    const RootAttributes root = readRootAttributes(head, at);
    const std::optional<double> w = root.width ? lengthInPixels(*root.width) : std::nullopt;
    const std::optional<double> h = root.height ? lengthInPixels(*root.height) : std::nullopt;
    if (w && h && *w > 0 && *h > 0) return Vec2{static_cast<float>(*w), static_cast<float>(*h)};
    if (root.viewBox)
        if (const std::optional<Vec2> box = viewBoxSize(*root.viewBox);
            box && box->x > 0 && box->y > 0)
            return box;
    return std::nullopt;
}

}  // namespace cc
