/*
 * Turns JSON text into an AdSettings, starting from the struct's defaults and replacing only the
 * values the text gives. Unknown keys, wrong types and out-of-range numbers throw
 * std::runtime_error, and errors inside a network's object get that network's key in front. The
 * loading function turns such an error into one log line and returns plain defaults, so its caller
 * gets either the whole file's settings or none of them.
 */
#include "platform/ads/AdSettings.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"

namespace cc::ads {

namespace {

using nlohmann::json;

// A missing key keeps the fallback, but a key that is present with null or a string throws. Both
// bounds are allowed: a fillRate of 1 passes and 1.5 is refused.
double number(const json& j, const char* key, double fallback, double min, double max) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_number()) throw std::runtime_error(std::string(key) + ": expected a number");
    const double d = v.get<double>();
    if (d < min || d > max)
        throw std::runtime_error(std::string(key) + ": " + std::to_string(d) + " is outside [" +
                                 std::to_string(min) + ", " + std::to_string(max) + "]");
    return d;
}

// Refusing unknown keys means a misspelt name is reported instead of silently leaving its default.
// Callers first check that the value is an object, since it.key() throws for other types.
void checkKeys(const json& j, std::initializer_list<const char*> known, const std::string& where) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool found = false;
        for (const char* k : known) found = found || it.key() == k;
        if (!found) throw std::runtime_error(where + "unknown key \"" + it.key() + "\"");
    }
}

NetworkBehaviour network(const json& j, const char* key) {
    NetworkBehaviour b;
    if (!j.contains(key)) return b;
    const json& n = j.at(key);
    const std::string where = std::string(key) + ": ";
    if (!n.is_object()) throw std::runtime_error(where + "expected an object");
    // Stays outside the try below because checkKeys already puts the prefix on its message;
    // inside, it would appear twice.
    checkKeys(n, {"loadLatency", "fillRate", "testFillRate", "failureText", "seed"}, where);
    try {
        b.loadLatency = number(n, "loadLatency", b.loadLatency, 0, 3600);
        b.fillRate = number(n, "fillRate", b.fillRate, 0, 1);
        b.testFillRate = number(n, "testFillRate", b.testFillRate, 0, 1);
        b.seed = static_cast<std::uint32_t>(number(n, "seed", b.seed, 0, 4294967295.0));
        if (n.contains("failureText")) {
            if (!n.at("failureText").is_string())
                throw std::runtime_error("failureText: expected a string");
            b.failureText = n.at("failureText").get<std::string>();
        }
    } catch (const std::runtime_error& e) {
        // A fillRate of 1.5 under "first" ends up as "first: fillRate: 1.500000 is outside
        // [0.000000, 1.000000]".
        throw std::runtime_error(where + e.what());
    }
    return b;
}

}  // namespace

AdSettings parseAdSettings(const std::string& jsonText) {
    json j;
    try {
        j = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        // The library's parse_error does not derive from std::runtime_error, so it is rethrown as
        // one for loadAdSettings to catch.
        throw std::runtime_error(std::string("not JSON: ") + e.what());
    }
    if (!j.is_object()) throw std::runtime_error("expected an object at the top");
    checkKeys(j,
              {"first", "second", "closeDelay", "rewardLength", "skipDelay", "autoCloseAfter",
               "pointsOnShortSide"},
              "");
    AdSettings s;
    s.first = network(j, "first");
    s.second = network(j, "second");
    s.closeDelay = number(j, "closeDelay", s.closeDelay, 0, 600);
    s.rewardLength = number(j, "rewardLength", s.rewardLength, 0, 600);
    s.skipDelay = number(j, "skipDelay", s.skipDelay, 0, 600);
    s.autoCloseAfter = number(j, "autoCloseAfter", s.autoCloseAfter, 0, 3600);
    s.pointsOnShortSide = number(j, "pointsOnShortSide", s.pointsOnShortSide, 50, 10000);
    return s;
}

AdSettings loadAdSettings(const std::string& path, Log& log) {
    if (path.empty()) return {};
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    std::ifstream in(path);
    if (!in) {
        log.error("ad settings " + path + ": cannot be read; using the defaults");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return parseAdSettings(text.str());
    } catch (const std::runtime_error& e) {
        log.error("ad settings " + path + ": " + e.what() + "; using the defaults");
        return {};
    }
}

}  // namespace cc::ads
