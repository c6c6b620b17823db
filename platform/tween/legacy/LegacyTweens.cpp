#include "platform/tween/legacy/LegacyTweens.hpp"

namespace cc {
void LegacyTweens::advance(float /*dt*/) {}
}  // namespace cc
