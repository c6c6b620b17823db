#pragma once

#include "platform/core/Math.hpp"

namespace cc {
class GameObject;
}

namespace game {

// The tip of the index finger on the pointing hand's sprite ("hand"), from the
// sprite's centre in its own units (world units at scale 1, before any turn).
// Written once: the scene generators read this line for the clips they place
// the hand with, and the hints placed at run time use it.
inline constexpr cc::Vec2 kHandFingertip{-0.03f, 0.70f};

// Where the fingertip of a hand object is in the world, as it is placed now.
[[nodiscard]] cc::Vec3 fingertipOf(const cc::GameObject& hand);
// Moves the hand, turned and scaled as it is, so that its fingertip is on the
// point (x and y; the hand keeps its depth).
void putFingertipOn(cc::GameObject& hand, cc::Vec3 point);

}  // namespace game
