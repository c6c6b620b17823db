#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Reflect.hpp"

namespace cc {

// Marks an object as a physics body: trigger contacts need one on either
// side. Game code moves bodies; there is no simulation.
class Rigidbody2D : public Component {
public:
    static constexpr std::string_view typeName = "Rigidbody2D";

    bool isKinematic = false;  // kept for scene files: nothing is simulated either way

    static void reflect(Reflect<Rigidbody2D>& r) {
        r.field("isKinematic", &Rigidbody2D::isKinematic);
    }
};

}  // namespace cc
