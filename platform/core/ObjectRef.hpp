#pragma once

#include <string>

#include "platform/core/Ids.hpp"

namespace cc {

class Core;
class GameObject;
class Component;

// A reference to a scene object held by id: it never dangles. Using an unset
// or destroyed reference raises MissingObject, like a failed lookup.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject& object);  // NOLINT: a reference is made from an object
    ObjectRef(std::nullptr_t) {}    // NOLINT

    [[nodiscard]] GameObject* get() const;
    [[nodiscard]] GameObject& operator*() const;
    [[nodiscard]] GameObject* operator->() const { return &**this; }
    [[nodiscard]] explicit operator bool() const { return get() != nullptr; }
    [[nodiscard]] ObjectId id() const { return m_id; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.m_id == b.m_id; }

private:
    Core* m_core = nullptr;
    ObjectId m_id;
    std::string m_name;  // for the error message once the object is gone
};

// A reference to a component, also held by id.
class AnyComponentRef {
public:
    AnyComponentRef() = default;
    AnyComponentRef(Component& component);  // NOLINT

    [[nodiscard]] Component* get() const;
    [[nodiscard]] ComponentId id() const { return m_id; }
    [[nodiscard]] const std::string& description() const { return m_description; }

protected:
    [[noreturn]] void throwMissing() const;

private:
    Core* m_core = nullptr;
    ComponentId m_id;
    std::string m_description;
};

template <class T>
class ComponentRef : public AnyComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T& component) : AnyComponentRef(component) {}  // NOLINT

    [[nodiscard]] T* get() const { return static_cast<T*>(AnyComponentRef::get()); }
    [[nodiscard]] T& operator*() const {
        if (T* c = get()) return *c;
        throwMissing();
    }
    [[nodiscard]] T* operator->() const { return &**this; }
    [[nodiscard]] explicit operator bool() const { return get() != nullptr; }
};

}  // namespace cc
