#pragma once

#include <string>
#include <variant>

namespace cc {

// The one argument an operation called by name may take.
using OpArg = std::variant<std::monostate, int, float, std::string>;

}  // namespace cc
