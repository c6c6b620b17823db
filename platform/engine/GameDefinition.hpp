#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cc {

class TypeRegistry;

// What a game gives whoever runs it: its component types, how its statics
// return to what a fresh process has (a run after another in one process
// starts as the first did), and the objects whose animator state the debug
// overlay shows.
struct GameDefinition {
    std::function<void(TypeRegistry&)> registerTypes;
    std::function<void()> resetProcessState;
    std::vector<std::string> debugAnimators;
};

}  // namespace cc
