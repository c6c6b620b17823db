#include "platform/core/ObjectRef.hpp"

#include "platform/core/Engine.hpp"

namespace cc {

ObjectRef::ObjectRef(GameObject& object)
    : m_engine(&object.engine()), m_id(object.id()), m_name(object.name()) {}

GameObject* ObjectRef::get() const {
    return m_engine ? m_engine->graph().get(m_id) : nullptr;
}

GameObject& ObjectRef::operator*() const {
    if (GameObject* o = get()) return *o;
    if (!m_engine) throw MissingObject("an object reference that was never set");
    throw MissingObject("the object \"" + m_name + "\" no longer exists");
}

AnyComponentRef::AnyComponentRef(Component& component)
    : m_engine(&component.engine()),
      m_id(component.id()),
      m_description(component.typeName() + " on \"" + component.object().name() + "\"") {}

Component* AnyComponentRef::get() const {
    if (!m_engine) return nullptr;
    Component* c = m_engine->graph().resolve(m_id);
    return c && !c->removed() ? c : nullptr;
}

void AnyComponentRef::throwMissing() const {
    if (!m_engine) throw MissingObject("a component reference that was never set");
    throw MissingObject("the " + m_description + " no longer exists");
}

}  // namespace cc
