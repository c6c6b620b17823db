/*
 * Looks the stored id up in the scene graph on each use, so get() gives null for a missing target
 * and a dereference throws MissingObject. The names are copied at construction because a freed
 * target can no longer supply them for the message.
 */
#include "platform/core/ObjectRef.hpp"

#include "platform/core/Core.hpp"

namespace cc {

ObjectRef::ObjectRef(GameObject& object)
    : m_core(&object.core()), m_id(object.id()), m_name(object.name()) {}

GameObject* ObjectRef::get() const {
    return m_core ? m_core->graph().get(m_id) : nullptr;
}

GameObject& ObjectRef::operator*() const {
    if (GameObject* o = get()) return *o;
    if (!m_core) throw MissingObject("an object reference that was never set");
    throw MissingObject("the object \"" + m_name + "\" no longer exists");
}

AnyComponentRef::AnyComponentRef(Component& component)
    : m_core(&component.core()),
      m_id(component.id()),
      m_description(component.typeName() + " on \"" + component.object().name() + "\"") {}

Component* AnyComponentRef::get() const {
    if (!m_core) return nullptr;
    Component* c = m_core->graph().resolve(m_id);
    // A component may still resolve while flagged as removed; it already counts as gone here.
    return c && !c->removed() ? c : nullptr;
}

void AnyComponentRef::throwMissing() const {
    if (!m_core) throw MissingObject("a component reference that was never set");
    throw MissingObject("the " + m_description + " no longer exists");
}

}  // namespace cc
