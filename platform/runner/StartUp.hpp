#pragma once

#include <memory>
#include <optional>

namespace cc {

class Engine;
class ScriptPlayer;
struct Options;

// What every way of running shares: the log copy, the build list, the
// script, the network's state and the first scene. Returns an exit status if
// start-up failed.
[[nodiscard]] std::optional<int> startUp(Engine& engine, const Options& options,
                                         std::unique_ptr<ScriptPlayer>& player);

}  // namespace cc
