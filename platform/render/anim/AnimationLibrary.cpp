/*
 * Turns JSON files into clips and controllers and keeps each outcome by name. A request first
 * looks in the map; on a miss readFile() gives the JSON, parseClip() or parseController() checks
 * it and builds the value, and the result or its error text is stored. Loading a controller also
 * asks clip() for its states' clips, so controllers that name the same clip share one object. The
 * parsers throw FieldError, each level adding its place to the message, and the two loading
 * methods turn that into Result::error with the file's path in front.
 */
#include "platform/render/anim/AnimationLibrary.hpp"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/scene/StrictJson.hpp"
#include "platform/render/OpArgCodec.hpp"

namespace cc {

namespace {

// Data files hold no object references.
class DataFileContext : public FieldContext {
public:
    // Codecs need a context to run; a value whose codec asks this one for the engine or an object
    // ends as a read error.
    Core& core() override { throw FieldError("no engine while reading an animation file"); }
    void resolveObject(const nlohmann::json&, std::function<void(GameObject&)>) override {
        throw FieldError("animation files cannot refer to scene objects");
    }
};

// Runs f and puts the place in front of any FieldError it throws. Calls nest, so a bad third key
// of the first curve reads "curves[0]: keys[2]: value: ...".
template <class F>
void within(const std::string& where, F&& f) {
    try {
        f();
    } catch (const FieldError& e) {
        throw FieldError(where + ": " + e.what());
    }
}

// Throwing on a non-object here lets the callers use contains() and at() afterwards without
// checking the type themselves.
void onlyKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) throw FieldError("expected an object, got " + describeJson(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) throw FieldError("unknown field \"" + it.key() + "\"");
    }
}

// The fallback stands in for an absent key only; a key that is present with an unreadable value
// throws, and the message names the key.
template <class V>
V read(const nlohmann::json& j, const char* key, V fallback) {
    if (!j.contains(key)) return fallback;
    V out = fallback;
    DataFileContext ctx;
    within(key, [&] { FieldCodec<V>::read(out, j.at(key), ctx); });
    return out;
}

template <class V>
V required(const nlohmann::json& j, const char* key) {
    if (!j.contains(key)) throw FieldError(std::string("missing \"") + key + "\"");
    return read<V>(j, key, V{});
}

const std::pair<const char*, CurveProperty> kProperties[] = {
    {"position", CurveProperty::Position}, {"rotation", CurveProperty::Rotation},
    {"scale", CurveProperty::Scale},       {"color", CurveProperty::Color},
    {"sprite", CurveProperty::Sprite},     {"enabled", CurveProperty::Enabled},
    {"active", CurveProperty::Active}};

CurveProperty readProperty(const std::string& name) {
    for (const auto& [text, p] : kProperties)
        if (name == text) return p;
    throw FieldError("property: unknown property \"" + name +
                     "\" (position, rotation, scale, color, sprite, enabled, active)");
}

// Fills the parts of key that the curve's property uses, so curve.property must be set before.
// Rotation goes into values[0] alone, a color into all four, and the rest keep their defaults.
void readKeyValue(AnimationCurve& curve, CurveKey& key, const nlohmann::json& v) {
    DataFileContext ctx;
    switch (curve.property) {
        case CurveProperty::Position:
        case CurveProperty::Scale: {
            readNumbers(key.values, 2, 3, v);
            const int dims = static_cast<int>(v.size());
            // The first key sets the curve's dimensions and the later ones must match: after [1,
            // 2] a key of [1, 2, 3] throws. Comparing addresses finds the first key, which works
            // because key is itself an element of curve.keys.
            if (&key != &curve.keys.front() && dims != curve.dimensions)
                throw FieldError("every key needs the same number of values");
            curve.dimensions = dims;
            return;
        }
        case CurveProperty::Rotation:
            FieldCodec<float>::read(key.values[0], v, ctx);
            return;
        case CurveProperty::Color: {
            Color c;
            FieldCodec<Color>::read(c, v, ctx);
            key.values[0] = c.r, key.values[1] = c.g, key.values[2] = c.b, key.values[3] = c.a;
            return;
        }
        case CurveProperty::Sprite:
            // null is allowed and leaves the name empty, as it is in a new key.
            if (!v.is_null()) FieldCodec<std::string>::read(key.sprite, v, ctx);
            return;
        case CurveProperty::Enabled:
        case CurveProperty::Active:
            FieldCodec<bool>::read(key.flag, v, ctx);
            return;
    }
}

AnimationCurve readCurve(const nlohmann::json& j) {
    onlyKeys(j, {"path", "property", "component", "keys"});
    AnimationCurve curve;
    curve.path = read<std::string>(j, "path", "");
    curve.property = readProperty(required<std::string>(j, "property"));
    curve.component = read<std::string>(j, "component", "");
    if (curve.property == CurveProperty::Enabled && curve.component.empty())
        throw FieldError("an \"enabled\" curve needs \"component\"");
    if (!j.contains("keys") || !j.at("keys").is_array() || j.at("keys").empty())
        throw FieldError("keys: expected a non-empty array");
    const auto& keys = j.at("keys");
    // All keys are made before any is read, since readKeyValue() compares with keys.front() and is
    // given references into the vector.
    curve.keys.resize(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        within("keys[" + std::to_string(i) + "]", [&] {
            onlyKeys(keys[i], {"time", "value"});
            curve.keys[i].time = required<float>(keys[i], "time");
            if (!keys[i].contains("value")) throw FieldError("missing \"value\"");
            within("value", [&] { readKeyValue(curve, curve.keys[i], keys[i].at("value")); });
        });
    return curve;
}

// Far above the largest shipped file (a few kilobytes).
constexpr std::size_t kMaxAnimationFileBytes = 1 << 20;

// Returns the error text, empty on success; out holds the file's content only in that case.
std::string readFile(const std::string& path, nlohmann::json& out) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // Tested before ec, because status() may set ec for a missing file too, and this message is
    // the clearer one.
    if (status.type() == std::filesystem::file_type::not_found)
        return "missing animation file " + path;
    if (ec) return "animation file " + path + " cannot be looked at (" + ec.message() + ")";
    if (!std::filesystem::is_regular_file(status))
        return "animation file " + path + " is not a file";
    const std::optional<scene::FileText> file = scene::readFileText(path, kMaxAnimationFileBytes);
    if (!file) return "animation file " + path + " cannot be read";
    // The text states the limit itself, 1 << 20 = 1048576 bytes, so it must change along with
    // kMaxAnimationFileBytes.
    if (file->tooLarge) return "animation file " + path + " is larger than 1 MiB";
    try {
        out = nlohmann::json::parse(file->text);
    } catch (const nlohmann::json::exception& e) {
        return "animation file " + path + " is not valid JSON: " + e.what();
    }
    return {};
}

}  // namespace

AnimationClip parseClip(const nlohmann::json& j) {
    onlyKeys(j, {"length", "curves", "events"});
    AnimationClip clip;
    clip.length = required<float>(j, "length");
    if (clip.length < 0) throw FieldError("length: must not be negative");
    if (j.contains("curves")) {
        const auto& curves = j.at("curves");
        if (!curves.is_array()) throw FieldError("curves: expected an array");
        for (std::size_t i = 0; i < curves.size(); ++i)
            within("curves[" + std::to_string(i) + "]",
                   [&] { clip.curves.push_back(readCurve(curves[i])); });
    }
    if (j.contains("events")) {
        const auto& events = j.at("events");
        if (!events.is_array()) throw FieldError("events: expected an array");
        for (std::size_t i = 0; i < events.size(); ++i)
            within("events[" + std::to_string(i) + "]", [&] {
                onlyKeys(events[i], {"time", "operation", "argument"});
                AnimationEvent e;
                e.time = required<float>(events[i], "time");
                e.operation = required<std::string>(events[i], "operation");
                e.argument = read<OpArg>(events[i], "argument", OpArg{});
                clip.events.push_back(std::move(e));
            });
    }
    // The file may list keys and events in any order; the clip's users count on them being sorted
    // by time.
    clip.finish();
    return clip;
}

// Builds the controller from its parts in turn and leaves the agreement between them to check() at
// the end, once all are there.
AnimatorController parseController(const nlohmann::json& j) {
    onlyKeys(j, {"defaultState", "parameters", "states", "transitions"});
    AnimatorController c;
    if (j.contains("parameters")) {
        const auto& params = j.at("parameters");
        if (!params.is_object())
            throw FieldError("parameters: expected an object of name: true/false");
        for (auto it = params.begin(); it != params.end(); ++it) {
            if (!it.value().is_boolean())
                throw FieldError("parameters: " + it.key() + ": expected true or false");
            c.parameters.emplace_back(it.key(), it.value().get<bool>());
        }
    }
    if (!j.contains("states") || !j.at("states").is_array() || j.at("states").empty())
        throw FieldError("states: expected a non-empty array");
    const auto& states = j.at("states");
    for (std::size_t i = 0; i < states.size(); ++i)
        within("states[" + std::to_string(i) + "]", [&] {
            onlyKeys(states[i], {"name", "clip", "speed", "loop"});
            AnimatorState s;
            s.name = required<std::string>(states[i], "name");
            // c.states holds only the states read so far, so this finds an earlier one of the same
            // name.
            if (c.state(s.name)) throw FieldError("name: state \"" + s.name + "\" appears twice");
            s.clipName = read<std::string>(states[i], "clip", "");
            s.speed = read<float>(states[i], "speed", 1.0f);
            s.loop = read<bool>(states[i], "loop", true);
            c.states.push_back(std::move(s));
        });
    // Without the field the first state listed is the default; front() exists because an empty
    // array has thrown above.
    c.defaultState = read<std::string>(j, "defaultState", c.states.front().name);
    if (j.contains("transitions")) {
        const auto& transitions = j.at("transitions");
        if (!transitions.is_array()) throw FieldError("transitions: expected an array");
        for (std::size_t i = 0; i < transitions.size(); ++i)
            within("transitions[" + std::to_string(i) + "]", [&] {
                const auto& tj = transitions[i];
                onlyKeys(tj, {"from", "to", "when", "exitTime"});
                AnimatorTransition t;
                t.from = read<std::string>(tj, "from", "");
                // Both spellings of any state end as an empty from, the only form
                // AnimatorTransition has for it.
                if (t.from == "*") t.from.clear();
                t.to = required<std::string>(tj, "to");
                if (tj.contains("when")) {
                    const auto& when = tj.at("when");
                    if (!when.is_object())
                        throw FieldError("when: expected an object of parameter: true/false");
                    for (auto it = when.begin(); it != when.end(); ++it) {
                        if (!it.value().is_boolean())
                            throw FieldError("when: " + it.key() + ": expected true or false");
                        t.conditions.push_back({it.key(), it.value().get<bool>()});
                    }
                }
                // Set only when the key is there: an empty optional means no exit time, which
                // differs from 1.0, one full play of the clip.
                if (tj.contains("exitTime")) t.exitTime = read<float>(tj, "exitTime", 1.0f);
                c.transitions.push_back(std::move(t));
            });
    }
    if (std::string problem = c.check(); !problem.empty()) throw FieldError(problem);
    return c;
}

// Replaces whatever the name held, a kept failure included. Controllers already loaded keep the
// clip they resolved, through their own pointers.
void AnimationLibrary::addClip(const std::string& name, std::shared_ptr<const AnimationClip> clip) {
    m_clips[name] = {std::move(clip), {}};
}

void AnimationLibrary::addController(const std::string& name,
                                     std::shared_ptr<const AnimatorController> controller) {
    m_controllers[name] = {std::move(controller), {}};
}

// The map is keyed by the name without the directory, so results kept before a setDirectory() go
// on being returned.
AnimationLibrary::Result<AnimationClip> AnimationLibrary::clip(const std::string& name) {
    if (auto it = m_clips.find(name); it != m_clips.end()) return it->second;
    const std::string path = m_directory + "/" + name + ".clip.json";
    Result<AnimationClip> result;
    nlohmann::json j;
    result.error = readFile(path, j);
    if (result.error.empty()) {
        try {
            result.value = std::make_shared<const AnimationClip>(parseClip(j));
        } catch (const FieldError& e) {
            result.error = "animation file " + path + ": " + e.what();
        }
    }
    m_clips[name] = result;
    return result;
}

AnimationLibrary::Result<AnimatorController> AnimationLibrary::controller(const std::string& name) {
    if (auto it = m_controllers.find(name); it != m_controllers.end()) return it->second;
    const std::string path = m_directory + "/" + name + ".controller.json";
    Result<AnimatorController> result;
    nlohmann::json j;
    result.error = readFile(path, j);
    if (result.error.empty()) {
        try {
            AnimatorController c = parseController(j);
            // Clips are filled in while c is still a local, changeable copy; after this it is
            // shared as const.
            for (AnimatorState& s : c.states) {
                if (s.clipName.empty()) continue;
                // this-> is needed, since the new local named clip already hides the method in its
                // own initializer.
                Result<AnimationClip> clip = this->clip(s.clipName);
                // The clip's error already names its own file, so the final text leads from the
                // controller file through the state to the clip file.
                if (!clip.value) throw FieldError("state \"" + s.name + "\": " + clip.error);
                s.clip = clip.value;
            }
            result.value = std::make_shared<const AnimatorController>(std::move(c));
        } catch (const FieldError& e) {
            result.error = "animation file " + path + ": " + e.what();
        }
    }
    m_controllers[name] = result;
    return result;
}

}  // namespace cc
