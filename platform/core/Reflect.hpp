#pragma once

#include <string>
#include <utility>

#include "platform/core/Component.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace cc {

// The one place where a component type declares its fields (read from scene
// files) and its operations (reached by delayed calls, buttons, animation
// events). Each type has `static void reflect(Reflect<T>&)` next to its class.
template <class T>
class Reflect {
public:
    explicit Reflect(TypeInfo& info) : m_info(info) {}

    template <class Base, class V>
    Reflect& field(std::string name, V Base::*member) {
        m_info.fields.push_back(
            {std::move(name), [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                 FieldCodec<V>::read(static_cast<T&>(c).*member, j, ctx);
             }});
        return *this;
    }

    // A number that a scene may set only within a range.
    template <class Base, class V>
    Reflect& field(std::string name, V Base::*member, Range<V> range) {
        m_info.fields.push_back(
            {std::move(name),
             [member, range](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                 readInRange(static_cast<T&>(c).*member, j, ctx, range);
             }});
        return *this;
    }

    // Static fields (shared stage state) can be set from a scene file too.
    template <class V>
    Reflect& staticField(std::string name, V* variable) {
        m_info.fields.push_back(
            {std::move(name), [variable](Component&, const nlohmann::json& j, FieldContext& ctx) {
                 FieldCodec<V>::read(*variable, j, ctx);
             }});
        return *this;
    }

    template <class Base>
    Reflect& operation(std::string name, void (Base::*fn)()) {
        return add(std::move(name), ArgKind::None,
                   [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class Base>
    Reflect& operation(std::string name, void (Base::*fn)(int)) {
        return add(std::move(name), ArgKind::Int, [fn](Component& c, const OpArg& a) {
            (static_cast<T&>(c).*fn)(std::get<int>(a));
        });
    }
    template <class Base>
    Reflect& operation(std::string name, void (Base::*fn)(float)) {
        return add(std::move(name), ArgKind::Float, [fn](Component& c, const OpArg& a) {
            (static_cast<T&>(c).*fn)(std::get<float>(a));
        });
    }
    template <class Base>
    Reflect& operation(std::string name, void (Base::*fn)(const std::string&)) {
        return add(std::move(name), ArgKind::String, [fn](Component& c, const OpArg& a) {
            (static_cast<T&>(c).*fn)(std::get<std::string>(a));
        });
    }
    // A routine started by name (the splash's `changeScene`).
    template <class Base>
    Reflect& operation(std::string name, Routine (Base::*fn)()) {
        std::string routineName = name;
        return add(std::move(name), ArgKind::None, [fn, routineName](Component& c, const OpArg&) {
            c.startRoutine((static_cast<T&>(c).*fn)(), routineName);
        });
    }

    template <class F>
    Reflect& onAttach(F&& hook) {
        m_info.onAttach.push_back(std::forward<F>(hook));
        return *this;
    }

private:
    template <class F>
    Reflect& add(std::string name, ArgKind kind, F&& call) {
        m_info.operations.push_back({std::move(name), kind, std::forward<F>(call)});
        return *this;
    }

    TypeInfo& m_info;
};

}  // namespace cc
