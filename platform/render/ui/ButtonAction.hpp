#pragma once

#include <string>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/OpArg.hpp"
#include "platform/render/OpArgCodec.hpp"

namespace cc {

// One call a button makes when clicked, bound by name: the operation of the
// component of that type on the active object of that name, with an optional
// argument converted to what the operation takes.
struct ButtonAction {
    std::string target;
    std::string component;
    std::string operation;
    OpArg argument;

    static void reflectRecord(RecordFields<ButtonAction>& r) {
        r.field("target", &ButtonAction::target)
            .field("component", &ButtonAction::component)
            .field("operation", &ButtonAction::operation)
            .field("argument", &ButtonAction::argument);
    }
};

}  // namespace cc
