#pragma once

#include <string>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Math.hpp"

namespace cc {

// A picture by asset name (assets/sprites/<name>.svg). Its natural size in
// world units comes from the sprite catalog; an empty name is no picture.
struct Sprite {
    std::string name;

    [[nodiscard]] bool empty() const { return name.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

template <>
struct FieldCodec<Sprite> {
    static void read(Sprite& out, const nlohmann::json& j, FieldContext&) {
        if (j.is_null()) {
            out = {};
            return;
        }
        if (!j.is_string()) throw FieldError("expected a sprite name, got " + describeJson(j));
        out.name = j.get<std::string>();
    }
};

}  // namespace cc
