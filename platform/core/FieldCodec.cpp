/*
 * Reads numbers, colours and references from scene JSON and throws FieldError, quoting the value,
 * when one does not fit. Plain values are written at once. References are handed to the context,
 * which binds them when the scene's objects exist, so their targets must stay at the same address
 * until then; the vector codec sizes its vector before reading elements, which keeps this true.
 */
#include "platform/core/FieldCodec.hpp"

#include <limits>

#include "platform/core/GameObject.hpp"

namespace cc {

namespace {

// Like dump(), but stops soon after `limit` characters: describing a value
// of megabytes in an error must not cost a dump of it.
void describeInto(const nlohmann::json& j, std::string& out, std::size_t limit) {
    // Cuts the string before dumping it. The cut can split a UTF-8 sequence, on which a strict
    // dump would throw, so bad bytes are replaced instead.
    const auto text = [](const std::string& s, std::size_t limit) {
        return nlohmann::json(s.substr(0, limit))
            .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    if (j.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < j.size() && out.size() <= limit; ++i) {
            if (i > 0) out += ',';
            describeInto(j[i], out, limit);
        }
        out += ']';
    } else if (j.is_object()) {
        out += '{';
        for (auto it = j.begin(); it != j.end() && out.size() <= limit; ++it) {
            if (it != j.begin()) out += ',';
            out += text(it.key(), limit) + ':';
            describeInto(it.value(), out, limit);
        }
        out += '}';
    } else if (j.is_string()) {
        out += text(j.get_ref<const std::string&>(), limit);
    } else {
        out += j.dump();
    }
}

}  // namespace

std::string describeJson(const nlohmann::json& j) {
    std::string text;
    // The limit lies above the 40 characters tested below, so a description that was stopped early
    // is also marked with dots. The result has at most 40 characters, 37 plus the dots.
    describeInto(j, text, 41);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Accepts "Door" or {"id": "d1"}; a number as id or a second key is refused.
bool isObjectReference(const nlohmann::json& j) {
    return j.is_string() ||
           (j.is_object() && j.size() == 1 && j.contains("id") && j["id"].is_string());
}

float readFloat(const nlohmann::json& j) {
    if (!j.is_number()) throw FieldError("expected a number, got " + describeJson(j));
    const double v = j.get<double>();
    // Compared as a double, before narrowing: 1e39 fits a double but not a float.
    if (v > std::numeric_limits<float>::max() || v < -std::numeric_limits<float>::max())
        throw FieldError("expected a number, got " + describeJson(j) + " (out of range)");
    return static_cast<float>(v);
}

// Writes only as many slots as the array has, so callers preset defaults for the rest, and out
// needs room for maxCount. An error midway leaves earlier slots written; callers here pass a local
// array to keep the field untouched.
void readNumbers(float* out, std::size_t minCount, std::size_t maxCount, const nlohmann::json& j) {
    const auto wanted = minCount == maxCount
                            ? std::to_string(minCount)
                            : std::to_string(minCount) + " to " + std::to_string(maxCount);
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        throw FieldError("expected an array of " + wanted + " numbers, got " + describeJson(j));
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw FieldError("expected numbers, got " + describeJson(j));
        out[i] = readFloat(j[i]);
    }
}

void FieldCodec<Color>::read(Color& out, const nlohmann::json& j, FieldContext&) {
    if (j.is_string()) {
        const auto s = j.get<std::string>();
        const bool ok = s.size() == 7 || s.size() == 9;
        // The length is tested first, so s[0] exists, and the digit check means std::stoi below
        // gets only hex pairs.
        if (!ok || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " +
                             describeJson(j));
        auto channel = [&](std::size_t at) {
            return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        // "#ff8000" gives 255/255 = 1, 128/255 = about 0.5 and 0, with alpha 1 as the short form
        // has none.
        out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    float v[4] = {0, 0, 0, 1};
    try {
        readNumbers(v, 3, 4, j);
    } catch (const FieldError&) {
        throw FieldError("expected a colour [r, g, b, a] or \"#rrggbb\", got " + describeJson(j));
    }
    // [255, 0, 0] would silently become white: channels are 0..1.
    for (float c : v)
        if (c < 0 || c > 1)
            throw FieldError("expected colour channels from 0 to 1, got " + describeJson(j));
    out = {v[0], v[1], v[2], v[3]};
}

void FieldCodec<ObjectRef>::read(ObjectRef& out, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!isObjectReference(j))
        throw FieldError("expected the name of an object or {\"id\": ...}, got " + describeJson(j));
    // Captures out by reference and fills it at binding time; until then it keeps its old value.
    ctx.resolveObject(j, [&out](GameObject& o) { out = ObjectRef(o); });
}

void readComponentRef(AnyComponentRef& out, const nlohmann::json& j, FieldContext& ctx,
                      const std::function<Component*(GameObject&)>& pick,
                      const std::string& typeName) {
    if (j.is_null()) {
        out = AnyComponentRef();
        return;
    }
    if (!isObjectReference(j))
        throw FieldError("expected the name of an object with a " + typeName +
                         " or {\"id\": ...}, got " + describeJson(j));
    // pick and typeName are copied because the caller's temporaries are gone when the binder runs.
    // A missing component is therefore reported only then.
    ctx.resolveObject(j, [&out, pick, typeName](GameObject& o) {
        Component* c = pick(o);
        if (!c) throw FieldError("\"" + o.name() + "\" has no " + typeName);
        out = AnyComponentRef(*c);
    });
}

}  // namespace cc
