/*
 * Converts between a hand's position and its fingertip's.
 */
#include "frame/PointingHand.hpp"

#include "platform/core/GameObject.hpp"

namespace game {

cc::Vec3 fingertipOf(const cc::GameObject& hand) {
    return hand.transformPoint({kHandFingertip.x, kHandFingertip.y, 0});
}

void putFingertipOn(cc::GameObject& hand, cc::Vec3 point) {
    const cc::Vec3 tip = fingertipOf(hand);
    const cc::Vec3 at = hand.position();
    // Hand at y 0, tip at 0.7, point at 2: y becomes 1.3.
    hand.setPosition({at.x + point.x - tip.x, at.y + point.y - tip.y, at.z});
}

}  // namespace game
