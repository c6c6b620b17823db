#pragma once

#include "platform/core/FieldCodec.hpp"
#include "platform/core/OpArg.hpp"

namespace cc {

// The argument of a call bound by name in a data file (a button's action, an
// animation event): absent or null for none, an integer, a number or a string.
template <>
struct FieldCodec<OpArg> {
    static void read(OpArg& out, const nlohmann::json& j, FieldContext&) {
        if (j.is_null()) {
            out = std::monostate{};
        } else if (j.is_number_integer()) {
            out = j.get<int>();
        } else if (j.is_number()) {
            out = j.get<float>();
        } else if (j.is_string()) {
            out = j.get<std::string>();
        } else {
            throw FieldError("expected an integer, a number or a string, got " + describeJson(j));
        }
    }
};

}  // namespace cc
