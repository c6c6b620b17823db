#pragma once

#include <string>
#include <string_view>

namespace cc {

// "Obj" and 3 give "Obj3": decimal, no leading zeros.
[[nodiscard]] inline std::string numbered(std::string_view stem, int n) {
    std::string name(stem);
    name += std::to_string(n);
    return name;
}

}  // namespace cc
