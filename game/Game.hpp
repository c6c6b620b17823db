#pragma once

#include "platform/engine/GameDefinition.hpp"

namespace game {

// The game as every way of running it takes it: the desktop, the page, the
// soak, the benchmarks and the tests.
[[nodiscard]] cc::GameDefinition definition();

}  // namespace game
