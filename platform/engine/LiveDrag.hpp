#pragma once

#include <optional>
#include <vector>

#include "platform/core/Math.hpp"

namespace cc {

class GameObject;

// A drag a child can start now, as the game sees it: the object, the point of
// it a finger takes, and where it goes. Only the monkey asks (--monkey).
struct LiveDrag {
    const GameObject* object = nullptr;
    Vec3 grip;  // the middle of its collider
    // Where the object itself must go; nothing for a tool worked where it lies.
    std::optional<Vec3> place;
    // The places of the other things a child can carry now: wrong for this one.
    std::vector<Vec3> otherPlaces;
};

}  // namespace cc
