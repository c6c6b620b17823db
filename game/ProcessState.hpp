#pragma once

namespace game {

// Every static of the game back to what a fresh process has: the one place
// that knows them all, for test fixtures that run many engines in one process.
void resetProcessState();

}  // namespace game
