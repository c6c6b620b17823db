#pragma once

#include "game/ProcessState.hpp"

namespace game::test {

// Every static of the game as a fresh process has it, from before a test's
// engine is made until after it is gone: declare it ahead of the engine.
struct FreshGameState {
    FreshGameState() { resetProcessState(); }
    ~FreshGameState() { resetProcessState(); }
    FreshGameState(const FreshGameState&) = delete;
    FreshGameState& operator=(const FreshGameState&) = delete;
};

}  // namespace game::test
