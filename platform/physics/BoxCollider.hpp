#pragma once

#include <string_view>

#include "platform/core/Reflect.hpp"
#include "platform/physics/Collider.hpp"

namespace cc {

// A box with a depth of its own, centred on `center` in the object's space.
class BoxCollider : public Collider {
public:
    static constexpr std::string_view typeName = "BoxCollider";

    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    [[nodiscard]] bool flat() const override { return false; }

    static void reflect(Reflect<BoxCollider>& r);

protected:
    [[nodiscard]] Bounds worldBounds() const override;
};

}  // namespace cc
