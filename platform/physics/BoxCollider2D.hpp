#pragma once

#include <string_view>

#include "platform/core/Reflect.hpp"
#include "platform/physics/Collider.hpp"

namespace cc {

// A flat box in the object's plane: zero depth at the object's world z.
class BoxCollider2D : public Collider {
public:
    static constexpr std::string_view typeName = "BoxCollider2D";

    Vec2 offset{0, 0};
    Vec2 size{1, 1};

    [[nodiscard]] bool flat() const override { return true; }

    static void reflect(Reflect<BoxCollider2D>& r);

protected:
    [[nodiscard]] Bounds worldBounds() const override;
};

}  // namespace cc
