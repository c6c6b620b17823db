#pragma once

namespace game {

// The two build indices the game itself names; every other one comes from scene data.
inline constexpr int kLoadingScreenIndex = 1;
inline constexpr int kFirstKitchenIndex = 2;

}  // namespace game
