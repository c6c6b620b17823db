#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Ids.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/MissingObject.hpp"

namespace cc {

class Component;
class Core;

// A node of a scene: name, active flag, tag, transform, parent, ordered
// children and components. Created and destroyed only through the SceneGraph.
//
// World placement is (position, rotation, scale) composed down the parent
// chain: position = parent.position + R(parent.rotation)(parent.scale * local),
// z added; rotation = parent.rotation + local rotation, with the sign of the
// local rotation flipped under a mirroring (negative determinant) parent, so
// that a mirrored parent draws its children mirrored; scale multiplies.
// Every setter of a world value is the exact inverse of its getter.
class GameObject {
public:
    GameObject(Core& core, ObjectId id, std::uint64_t serial, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    [[nodiscard]] Core& core() const { return *m_core; }
    [[nodiscard]] ObjectId id() const { return m_id; }
    [[nodiscard]] std::uint64_t serial() const { return m_serial; }

    [[nodiscard]] const std::string& name() const { return m_name; }
    void setName(std::string name);
    [[nodiscard]] const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }

    [[nodiscard]] bool activeSelf() const { return m_activeSelf; }
    [[nodiscard]] bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);

    // Local transform.
    [[nodiscard]] Vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vec3 p) { m_localPosition = p; }
    [[nodiscard]] float localRotation() const { return m_localRotation; }
    void setLocalRotation(float degrees) { m_localRotation = degrees; }
    [[nodiscard]] Vec3 localScale() const { return m_localScale; }
    void setLocalScale(Vec3 s) { m_localScale = s; }

    // World transform.
    [[nodiscard]] Vec3 position() const;
    void setPosition(Vec3 world);
    [[nodiscard]] float rotation() const;
    void setRotation(float worldDegrees);
    [[nodiscard]] Vec3 lossyScale() const;
    // Adds the angle to the rotation about the object's own z axis.
    void rotateBy(float degrees) { m_localRotation += degrees; }
    [[nodiscard]] bool mirrored() const;

    // Maps between this object's local space and the world.
    [[nodiscard]] Vec3 transformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 inverseTransformPoint(Vec3 world) const;

    // Hierarchy.
    [[nodiscard]] GameObject* parent() const { return m_parent; }
    void setParent(GameObject* parent, bool keepWorldPlacement = true);
    [[nodiscard]] const std::vector<GameObject*>& children() const { return m_children; }
    [[nodiscard]] int childCount() const { return static_cast<int>(m_children.size()); }
    // Throws MissingObject when there is no child at that index.
    [[nodiscard]] GameObject& child(int index) const;
    [[nodiscard]] int siblingIndex() const;
    void setSiblingIndex(int index);
    [[nodiscard]] GameObject& root();
    [[nodiscard]] std::string path() const;

    // Components. Attaching to an active object runs awake, enable and start
    // at once. Removal takes effect at the end of the frame; a component
    // marked for removal receives no further callbacks and is not returned
    // by get().
    template <class T>
    T& add();
    template <class T>
    [[nodiscard]] T* get() const;
    // Throws MissingObject when the object has no such component.
    template <class T>
    [[nodiscard]] T& component() const;
    template <class T>
    void remove();
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
        return m_components;
    }
    Component& attach(std::unique_ptr<Component> component);

    // Destruction happens at the end of the frame; until then the object is
    // still found, but its components receive no further callbacks.
    void destroy();
    [[nodiscard]] bool destroyed() const { return m_destroyed; }

    // Persistent objects (and their children) survive scene loads.
    void markPersistent();
    [[nodiscard]] bool persistent() const;

private:
    friend class SceneGraph;
    friend class Lifecycle;

    struct Placement {
        Vec3 position;
        float rotation = 0;
        Vec3 scale{1, 1, 1};
    };
    [[nodiscard]] Placement world() const;
    void refreshActive();
    void markDestroyed();
    [[nodiscard]] std::string typeNameOf(const std::type_info& type) const;

    Core* m_core;
    ObjectId m_id;
    std::uint64_t m_serial;
    std::string m_name;
    std::string m_tag;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;  // false until the object is placed in the scene graph
    bool m_staged = true;
    bool m_destroyed = false;
    bool m_persistent = false;

    Vec3 m_localPosition;
    float m_localRotation = 0;
    Vec3 m_localScale{1, 1, 1};

    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace cc

#include "platform/core/Component.hpp"

namespace cc {

template <class T>
T& GameObject::add() {
    return static_cast<T&>(attach(std::make_unique<T>()));
}

template <class T>
T* GameObject::get() const {
    for (const auto& c : m_components)
        if (!c->removed())
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
}

template <class T>
T& GameObject::component() const {
    if (T* c = get<T>()) return *c;
    throw MissingObject::component(typeNameOf(typeid(T)), m_name);
}

template <class T>
void GameObject::remove() {
    if (T* c = get<T>()) c->destroy();
}

}  // namespace cc
