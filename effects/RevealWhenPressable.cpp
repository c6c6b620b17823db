/*
 * Polls the button each frame until it is enabled, then switches the animator on and itself off.
 */
#include "effects/RevealWhenPressable.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/anim/Animator.hpp"
#include "platform/render/ui/Button.hpp"

namespace game {

void RevealWhenPressable::update() {
    if (!object().component<cc::Button>().enabled()) return;
    object().component<cc::Animator>().setEnabled(true);
    setEnabled(false);
}

}  // namespace game
