#pragma once

#include <vector>

#include "platform/engine/LiveDrag.hpp"

namespace cc {
class Engine;
}

namespace game {

// The stage drags a child can start now: on an active object, enabled, with
// an enabled collider, each with the place its stage checks for now.
[[nodiscard]] std::vector<cc::LiveDrag> liveDrags(cc::Engine& engine);

}  // namespace game
