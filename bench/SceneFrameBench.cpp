#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "bench/DrawnGame.hpp"
#include "platform/core/SceneManager.hpp"

namespace {

// The scenes measured, each reached the way a player reaches it: the scenes
// of `path` are loaded in turn (a scene may need what an earlier one leaves
// behind, the menu's persistent objects above all), each run for a while.
struct SceneVisit {
    const char* name;
    std::vector<const char*> path;
};

const std::vector<SceneVisit>& visits() {
    static const std::vector<SceneVisit> table = {
        {"MainMenu", {"MainMenu"}},
        {"Loading", {"MainMenu", "Loading"}},
        {"Kitchen1", {"MainMenu", "Kitchen1"}},
        {"Kitchen2", {"MainMenu", "Kitchen2"}},
        {"Kitchen3", {"MainMenu", "Kitchen3"}},
        {"Cutting", {"MainMenu", "Cutting"}},
        {"House", {"MainMenu", "House"}},
        {"Decor", {"MainMenu", "Decor"}},
    };
    return table;
}

// Long enough for the loading bar to fill and every texture, raster and
// sprite size to be cached.
constexpr int kWarmUpFrames = 8 * 60;

// Heap allocations per steady frame of a real scene: the engine's step and
// the drawer drawing it on a software renderer, as the headless runner does.
void BM_SceneFrame(benchmark::State& state, const SceneVisit& visit) {
    bench::DrawnGame game;
    cc::Engine& engine = game.engine;
    const auto frame = [&game] { return game.frame(); };
    for (const char* scene : visit.path) {
        if (!engine.scenes().loadNow(std::string_view(scene))) {
            state.SkipWithError("a scene of the path does not load");
            return;
        }
        for (int i = 0; i < kWarmUpFrames; ++i)
            if (const std::string error = frame(); !error.empty()) {
                state.SkipWithError(error.c_str());
                return;
            }
    }
    if (engine.scenes().activeSceneName() != visit.name) {
        state.SkipWithError("the scene left by itself during the warm-up");
        return;
    }
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(frame());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount() - before) /
                                         static_cast<double>(state.iterations());
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const SceneVisit& visit : visits())
        benchmark::RegisterBenchmark((std::string("BM_SceneFrame/") + visit.name).c_str(),
                                     BM_SceneFrame, visit)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(300);
    return true;
}();

}  // namespace
