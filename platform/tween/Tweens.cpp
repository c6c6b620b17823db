#include "platform/tween/Tweens.hpp"

namespace cc {
void Tweens::advance(float /*dt*/) {}
}  // namespace cc
