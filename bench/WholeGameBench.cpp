#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/DrawnGame.hpp"
#include "tools/playthrough/WholeGame.hpp"

namespace {

// The whole game as tests/playthrough/game.txt plays it, headless, as the
// runner runs it: game seconds per wall second, and the wall time of the run
// (nothing is drawn headless but the screenshots, and this script takes none).
void BM_WholeGame(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        const cc::playthrough::WholeGameRun run =
            cc::playthrough::playWholeGame(bench::sourceDir().string());
        if (!run.finished) {
            state.SkipWithError(run.failure.c_str());
            return;
        }
        gameSeconds = run.gameSeconds;
        wallSeconds = run.wallSeconds;
    }
    state.counters["game_s"] = gameSeconds;
    state.counters["wall_s"] = wallSeconds;
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
