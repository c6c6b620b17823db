/*
 * Links a component to the core its object belongs to: state changes, lookups, logging, delayed
 * calls and routines. Calls reach the core through m_object, so most of them need an attached
 * component. Operation names are looked up in the registered type at the moment of the call, and
 * an unknown name is logged as an error instead of throwing.
 */
#include "platform/core/Component.hpp"

#include "platform/core/Core.hpp"
#include "platform/core/GameObject.hpp"

namespace cc {

namespace {
const std::string kUnregistered = "Component";
}

Core& Component::core() const {
    return m_object->core();
}

Engine& Component::engine() const {
    return core().service<Engine>();
}

const TypeInfo& Component::type() const {
    if (!m_type) throw std::logic_error("component type is not registered");
    return *m_type;
}

// Falls back to a fixed name where type() would throw, so error messages can be built for an
// unregistered component.
const std::string& Component::typeName() const {
    return m_type ? m_type->name : kUnregistered;
}

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Before attachment there is no core to notify, so only the flag is kept.
    if (!m_object) return;
    core().structureChanged();
    core().lifecycle().refresh(*this);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_removed && m_object && m_object->activeInHierarchy() &&
           !m_object->destroyed();
}

void Component::destroy() {
    if (m_removed) return;
    // Set at once, so isActiveAndEnabled() turns false now although the removal itself is only
    // queued; a second call queues nothing.
    m_removed = true;
    core().structureChanged();
    core().graph().queueRemove(*this);
}

GameObject& Component::find(std::string_view name) const {
    return core().find(name);
}

void Component::log(std::string_view text) const {
    core().log().info(text);
}

void Component::invoke(std::string_view operation, double seconds) {
    invoke(operation, seconds, {});
}

void Component::invoke(std::string_view operation, double seconds, OpArg arg) {
    const OperationInfo* op = m_type ? m_type->operation(operation) : nullptr;
    if (!op) {
        core().log().error("invoke: " + typeName() + " has no operation \"" +
                           std::string(operation) + "\"");
        return;
    }
    // The argument is converted to the operation's type now, not when the delay ends.
    core().timeline().delay(m_id, *op, convertArg(arg, op->arg), toTicks(seconds));
}

void Component::startRoutine(Routine routine, std::string_view name) {
    core().timeline().start(m_id, std::move(routine), std::string(name));
}

void Component::startRoutine(std::string_view operation) {
    const OperationInfo* op = m_type ? m_type->operation(operation) : nullptr;
    if (!op) {
        core().log().error("startRoutine: " + typeName() + " has no routine \"" +
                           std::string(operation) + "\"");
        return;
    }
    core().guard(this, operation, [&] { op->call(*this, {}); });
}

}  // namespace cc
