#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.hpp"
#include "platform/core/ObjectRef.hpp"

namespace cc {

class GameObject;
class Core;

// A value in a scene file that does not fit its field. The scene loader adds
// the file, the object path and the field name.
class FieldError : public std::runtime_error {
public:
    explicit FieldError(const std::string& what) : std::runtime_error(what) {}
};

// What a field reader may ask of the scene loader.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    [[nodiscard]] virtual Core& core() = 0;
    // Binds a reference once every object of the scene exists. `ref` is the
    // name of an object in the same scene, or {"id": ...} where names repeat.
    // The binder may throw FieldError.
    virtual void resolveObject(const nlohmann::json& ref,
                               std::function<void(GameObject&)> bind) = 0;

    // Where inside the current field a reader is ("[2]: ", "[2]: label: "):
    // a reference is bound later, and its error must still say where it was.
    [[nodiscard]] const std::string& location() const { return m_location; }

    // Adds one step to the location for as long as it lives.
    class Within {
    public:
        Within(FieldContext& ctx, const std::string& step)
            : m_ctx(ctx), m_size(ctx.m_location.size()) {
            ctx.m_location += step + ": ";
        }
        ~Within() { m_ctx.m_location.resize(m_size); }
        Within(const Within&) = delete;
        Within& operator=(const Within&) = delete;

    private:
        FieldContext& m_ctx;
        std::size_t m_size;
    };

protected:
    void clearLocation() { m_location.clear(); }

private:
    std::string m_location;
};

[[nodiscard]] std::string describeJson(const nlohmann::json& j);

// How one C++ type is read from JSON. Specialise for new field kinds.
template <class V, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static void read(bool& out, const nlohmann::json& j, FieldContext&) {
        if (!j.is_boolean()) throw FieldError("expected true or false, got " + describeJson(j));
        out = j.get<bool>();
    }
};

template <>
struct FieldCodec<int> {
    static void read(int& out, const nlohmann::json& j, FieldContext&) {
        if (!j.is_number_integer()) throw FieldError("expected an integer, got " + describeJson(j));
        const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= std::uint64_t(INT_MAX)
                                                 : j.get<std::int64_t>() >= INT_MIN &&
                                                       j.get<std::int64_t>() <= INT_MAX;
        if (!fits)
            throw FieldError("expected an integer, got " + describeJson(j) + " (out of range)");
        out = j.get<int>();
    }
};

// A number beyond a float's range would silently become infinite.
[[nodiscard]] float readFloat(const nlohmann::json& j);

template <>
struct FieldCodec<float> {
    static void read(float& out, const nlohmann::json& j, FieldContext&) { out = readFloat(j); }
};

// The values a numeric field takes, both included: a count, a size or a
// volume that no scene needs beyond.
template <class V>
struct Range {
    V min;
    V max;
};

template <class V>
void readInRange(V& out, const nlohmann::json& j, FieldContext& ctx, Range<V> range) {
    static_assert(std::is_same_v<V, int> || std::is_same_v<V, float>);
    V value{};
    FieldCodec<V>::read(value, j, ctx);
    if (value < range.min || value > range.max) {
        const auto text = [](V v) {
            std::ostringstream out;
            out << v;
            return out.str();
        };
        throw FieldError(
            std::string(std::is_same_v<V, int> ? "expected an integer" : "expected a number") +
            " from " + text(range.min) + " to " + text(range.max) + ", got " + describeJson(j));
    }
    out = value;
}

template <>
struct FieldCodec<std::string> {
    static void read(std::string& out, const nlohmann::json& j, FieldContext&) {
        if (!j.is_string()) throw FieldError("expected a string, got " + describeJson(j));
        out = j.get<std::string>();
    }
};

// A reference in a scene file: an object's name, or {"id": "..."} where names repeat.
[[nodiscard]] bool isObjectReference(const nlohmann::json& j);

void readNumbers(float* out, std::size_t minCount, std::size_t maxCount, const nlohmann::json& j);

template <>
struct FieldCodec<Vec2> {
    static void read(Vec2& out, const nlohmann::json& j, FieldContext&) {
        float v[2] = {0, 0};
        readNumbers(v, 2, 2, j);
        out = {v[0], v[1]};
    }
};

template <>
struct FieldCodec<Vec3> {
    static void read(Vec3& out, const nlohmann::json& j, FieldContext&) {
        float v[3] = {0, 0, 0};
        readNumbers(v, 2, 3, j);
        out = {v[0], v[1], v[2]};
    }
};

// A colour is [r, g, b] or [r, g, b, a] with 0..1 components, or "#rrggbb[aa]".
template <>
struct FieldCodec<Color> {
    static void read(Color& out, const nlohmann::json& j, FieldContext&);
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void read(std::vector<V>& out, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_array()) throw FieldError("expected an array, got " + describeJson(j));
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            const FieldContext::Within within(ctx, "[" + std::to_string(i) + "]");
            try {
                FieldCodec<V>::read(out[i], j[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
};

// Enums: declare `template <> struct EnumNames<E> { static constexpr std::pair<const char*, E>
// values[] = {...}; };` next to the enum.
template <class E>
struct EnumNames;

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(E& out, const nlohmann::json& j, FieldContext&) {
        if (j.is_string()) {
            const auto text = j.get<std::string>();
            for (const auto& [name, value] : EnumNames<E>::values)
                if (text == name) {
                    out = value;
                    return;
                }
        }
        std::string known;
        for (const auto& entry : EnumNames<E>::values)
            known += std::string(known.empty() ? "" : ", ") + entry.first;
        throw FieldError("expected one of " + known + ", got " + describeJson(j));
    }
};

// Plain records (a list entry with several strings): declare
// `static void reflectRecord(RecordFields<R>&)` in the record.
template <class R>
class RecordFields {
public:
    template <class V>
    RecordFields& field(std::string name, V R::*member) {
        m_fields.push_back(
            {std::move(name), [member](R& r, const nlohmann::json& j, FieldContext& ctx) {
                 FieldCodec<V>::read(r.*member, j, ctx);
             }});
        return *this;
    }
    void read(R& out, const nlohmann::json& j, FieldContext& ctx) const {
        if (!j.is_object()) throw FieldError("expected an object, got " + describeJson(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            const Entry* entry = nullptr;
            for (const auto& f : m_fields)
                if (f.name == it.key()) entry = &f;
            if (!entry) throw FieldError("unknown field \"" + it.key() + "\"");
            const FieldContext::Within within(ctx, it.key());
            try {
                entry->read(out, it.value(), ctx);
            } catch (const FieldError& e) {
                throw FieldError(it.key() + ": " + e.what());
            }
        }
    }

private:
    struct Entry {
        std::string name;
        std::function<void(R&, const nlohmann::json&, FieldContext&)> read;
    };
    std::vector<Entry> m_fields;
};

template <class R>
struct FieldCodec<R, std::void_t<decltype(R::reflectRecord(std::declval<RecordFields<R>&>()))>> {
    static void read(R& out, const nlohmann::json& j, FieldContext& ctx) {
        RecordFields<R> fields;
        R::reflectRecord(fields);
        fields.read(out, j, ctx);
    }
};

template <>
struct FieldCodec<ObjectRef> {
    static void read(ObjectRef& out, const nlohmann::json& j, FieldContext& ctx);
};

void readComponentRef(AnyComponentRef& out, const nlohmann::json& j, FieldContext& ctx,
                      const std::function<Component*(GameObject&)>& pick,
                      const std::string& typeName);

template <class T>
struct FieldCodec<ComponentRef<T>> {
    static void read(ComponentRef<T>& out, const nlohmann::json& j, FieldContext& ctx) {
        readComponentRef(
            out, j, ctx, [](auto& o) -> Component* { return o.template get<T>(); },
            std::string(T::typeName));
    }
};

}  // namespace cc
