/*
 * Sets up one looping rotation at start; nothing runs per frame here.
 */
#include "effects/ButtonEffect1.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/render/anim/Animator.hpp"
#include "platform/tween/legacy/LegacyTweens.hpp"

namespace game {

void ButtonEffect1::start() {
    // No animation may fight the wobble.
    if (auto* animator = object().get<cc::Animator>()) animator->setEnabled(false);
    // The swing runs from the current angle to -5, so an object at 0 is first tipped to 5.
    object().rotateBy(5);
    engine().legacyTweens().rotateTo(
        object(),
        {{"z", -5.0f}, {"loopType", "pingPong"}, {"speed", 45.0f}, {"easeType", "linear"}});
}

}  // namespace game
