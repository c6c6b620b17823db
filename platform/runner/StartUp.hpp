#pragma once

#include <memory>
#include <optional>

namespace cc {

class Engine;
class ScriptPlayer;
struct Options;

// The log's copy (--log), before anything is logged. Returns an exit status
// if the file cannot be written.
[[nodiscard]] std::optional<int> startLogCopy(Engine& engine, const Options& options);

// What is remembered from the last launch, unless --fresh.
void rememberAcrossLaunches(Engine& engine, const Options& options);

// What every way of running shares after those: the build list, the script,
// the network's state and the first scene. Returns an exit status if
// start-up failed.
[[nodiscard]] std::optional<int> startUp(Engine& engine, const Options& options,
                                         std::unique_ptr<ScriptPlayer>& player);

}  // namespace cc
