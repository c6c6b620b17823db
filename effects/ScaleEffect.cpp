#include "effects/ScaleEffect.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/tween/Tweens.hpp"

namespace game {

void ScaleEffect::start() {
    // Both targets come from the x scale, and z goes to 0.
    const float x = object().localScale().x;
    engine()
        .tweens()
        .scale(object(), {x + 0.15f, x + 0.15f, 0}, 0.5f)
        .loops(-1, cc::LoopType::Yoyo);
}

}  // namespace game
