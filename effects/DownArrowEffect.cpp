/*
 * Hands the bobbing to one looping tween at start.
 */
#include "effects/DownArrowEffect.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/tween/legacy/LegacyTweens.hpp"

namespace game {

void DownArrowEffect::start() {
    // From y 3 the target is 2.8; its z is 0, whatever the object's own z is.
    const cc::Vec3 p = object().position();
    engine().legacyTweens().moveTo(object(), {{"position", cc::Vec3{p.x, p.y - 0.2f, 0}},
                                              {"easeType", "easeOutSine"},
                                              {"time", 0.5f},
                                              {"loopType", "pingPong"}});
}

}  // namespace game
