#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/OpArg.hpp"

namespace cc {

class Component;
class GameObject;
class FieldContext;

template <class T>
class Reflect;

enum class ArgKind { None, Int, Float, String };

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> read;
};

// Everything the engine knows about one component type: its name, how to
// make one, its fields for scene files and its operations callable by name.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Run when a component of this type is attached, before its lifecycle
    // (a drag component adds the box collider it needs).
    std::vector<std::function<void(GameObject&)>> onAttach;

    [[nodiscard]] const OperationInfo* operation(std::string_view name) const;
    [[nodiscard]] const FieldInfo* field(std::string_view name) const;
};

// Converts an argument given as text (a scene file's button binding, a
// script) to the kind the operation takes.
[[nodiscard]] OpArg convertArg(const OpArg& given, ArgKind wanted);

class TypeRegistry {
public:
    // Registers T under T::typeName with the fields and operations of
    // T::reflect. Registering a type twice is a programming error.
    template <class T>
    TypeInfo& add();

    [[nodiscard]] const TypeInfo* byName(std::string_view name) const;
    [[nodiscard]] const TypeInfo* byType(std::type_index type) const;
    [[nodiscard]] const TypeInfo& of(const Component& component) const;
    [[nodiscard]] std::vector<std::string> names() const;

private:
    TypeInfo& insert(TypeInfo info);

    std::deque<TypeInfo> m_types;  // stable addresses: delayed calls hold operation pointers
    std::unordered_map<std::string, const TypeInfo*> m_byName;
    std::unordered_map<std::type_index, const TypeInfo*> m_byType;
};

}  // namespace cc

#include "platform/core/Reflect.hpp"

namespace cc {

template <class T>
TypeInfo& TypeRegistry::add() {
    TypeInfo info;
    info.name = std::string(T::typeName);
    info.type = typeid(T);
    info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    Reflect<T> reflect(info);
    T::reflect(reflect);
    return insert(std::move(info));
}

}  // namespace cc
