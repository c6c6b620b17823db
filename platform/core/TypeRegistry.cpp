/*
 * Stores the description of each registered component type and finds it by name or by C++ type,
 * and finds operations and fields by name within one description. insert puts the description into
 * a deque, and both maps point to it there. Failed lookups return nullptr, while a second
 * registration throws.
 */
#include "platform/core/TypeRegistry.hpp"

#include <stdexcept>

#include "platform/core/Component.hpp"

namespace cc {

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (const auto& op : operations)
        if (op.name == n) return &op;
    return nullptr;
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// Text goes through std::stoi and std::stof: as an Int, "12" gives 12 and "3.9" gives 3, and text
// that does not start with a number throws std::invalid_argument. A float 3.9 is also cut to 3,
// and 0.5 as a String is "0.500000".
OpArg convertArg(const OpArg& given, ArgKind wanted) {
    switch (wanted) {
        case ArgKind::None:
            return {};
        case ArgKind::Int:
            if (auto* i = std::get_if<int>(&given)) return *i;
            if (auto* f = std::get_if<float>(&given)) return static_cast<int>(*f);
            if (auto* s = std::get_if<std::string>(&given)) return std::stoi(*s);
            return 0;
        case ArgKind::Float:
            if (auto* f = std::get_if<float>(&given)) return *f;
            if (auto* i = std::get_if<int>(&given)) return static_cast<float>(*i);
            if (auto* s = std::get_if<std::string>(&given)) return std::stof(*s);
            return 0.0f;
        case ArgKind::String:
            if (auto* s = std::get_if<std::string>(&given)) return *s;
            if (auto* i = std::get_if<int>(&given)) return std::to_string(*i);
            if (auto* f = std::get_if<float>(&given)) return std::to_string(*f);
            return std::string();
    }
    return {};
}

TypeInfo& TypeRegistry::insert(TypeInfo info) {
    // Both keys are checked before anything is stored, so a refused type leaves the registry as it
    // was.
    if (m_byName.count(info.name) || m_byType.count(info.type))
        throw std::logic_error("component type registered twice: " + info.name);
    m_types.push_back(std::move(info));
    // The maps need the address of the stored element, not of info, which has been moved from.
    TypeInfo& stored = m_types.back();
    m_byName[stored.name] = &stored;
    m_byType[stored.type] = &stored;
    return stored;
}

const TypeInfo* TypeRegistry::byName(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::byType(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::of(const Component& component) const {
    return component.type();
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& t : m_types) out.push_back(t.name);
    return out;
}

}  // namespace cc
