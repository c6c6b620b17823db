#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/LiveDrag.hpp"

namespace cc {

class Engine;
class TypeRegistry;

// What a game gives whoever runs it: its component types, how its statics
// return to what a fresh process has (a run after another in one process
// starts as the first did), the objects whose animator state the debug
// overlay shows, and the drags a child can start now (for the monkey, which
// aims at them; no other run asks).
struct GameDefinition {
    std::function<void(TypeRegistry&)> registerTypes;
    std::function<void()> resetProcessState;
    std::vector<std::string> debugAnimators;
    std::function<std::vector<LiveDrag>(Engine&)> liveDrags;
};

}  // namespace cc
