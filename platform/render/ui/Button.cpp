/*
 * Carries out a button's click. Bindings hold names as text, which are resolved to an object, a
 * component and an operation only when the click happens, so they follow whatever the scene holds
 * then. Bound actions go first, then the code listeners, each through its own guard call. A
 * binding that cannot be resolved or whose argument does not fit leaves run() by exception.
 */
#include "platform/render/ui/Button.hpp"

#include <stdexcept>

#include "platform/core/Core.hpp"

namespace cc {

void Button::addAction(std::string target, std::string component, std::string operation,
                       OpArg argument) {
    onClick.push_back(
        {std::move(target), std::move(component), std::move(operation), std::move(argument)});
}

void Button::addListener(std::function<void()> listener) {
    m_listeners.push_back(std::move(listener));
}

void Button::click() {
    // Copies: an action may change this button's bindings or destroy it.
    const std::vector<ButtonAction> actions = onClick;
    const auto listeners = m_listeners;
    Core& e = core();
    for (const ButtonAction& action : actions)
        e.guard(this, "onClick " + action.operation, [&] { run(action); });
    for (const auto& listener : listeners) e.guard(this, "onClick", [&] { listener(); });
}

void Button::run(const ButtonAction& action) {
    GameObject& target = core().find(action.target);
    const TypeInfo* type = core().types().byName(action.component);
    if (!type) throw MissingObject("no component type \"" + action.component + "\"");
    Component* component = nullptr;
    // The first component of the type that is not marked removed is used; removed ones can still
    // be in the list.
    for (const auto& c : target.components())
        if (!c->removed() && c->typeName() == type->name) {
            component = c.get();
            break;
        }
    if (!component) throw MissingObject::component(type->name, target.name());
    const OperationInfo* op = type->operation(action.operation);
    if (!op) throw MissingObject(type->name + " has no operation \"" + action.operation + "\"");
    OpArg arg;
    // Only a string argument is quoted in the new message; another kind shows as "".
    try {
        arg = convertArg(action.argument, op->arg);
    } catch (const std::exception&) {
        const auto* text = std::get_if<std::string>(&action.argument);
        throw std::invalid_argument("argument \"" + (text ? *text : std::string()) +
                                    "\" does not fit " + type->name + "." + action.operation);
    }
    // Called outside the try, so an exception from the operation itself is not reported as a bad
    // argument.
    op->call(*component, arg);
}

void Button::reflect(Reflect<Button>& r) {
    r.field("interactable", &Button::interactable)
        .field("pressTint", &Button::pressTint)
        .field("onClick", &Button::onClick)
        .field("pressSound", &Button::pressSound);
}

}  // namespace cc
