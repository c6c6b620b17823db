#pragma once

#include "platform/core/Reflect.hpp"

namespace cc {

class GameObject;

// Adds an enabled BoxCollider2D fitted to the object's sprite (one unit
// square without a sprite renderer) unless it already has one.
void ensureBoxCollider2D(GameObject& object);

// For components that only work with a collider under them (drag handlers):
// attaching T adds the collider it needs.
template <class T>
void requireBoxCollider2D(Reflect<T>& r) {
    r.onAttach([](GameObject& object) { ensureBoxCollider2D(object); });
}

}  // namespace cc
