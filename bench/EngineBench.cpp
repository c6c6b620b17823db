#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/AllocationCounter.hpp"
#include "bench/SyntheticScene.hpp"
#include "platform/core/Names.hpp"

namespace {

// Engine CPU per frame for the synthetic scene; also reports heap
// allocations per steady-state frame.
void BM_EngineFrame(benchmark::State& state) {
    cc::Engine engine(bench::registerBenchTypes);
    bench::buildSyntheticScene(engine);
    engine.run(2.0);  // warm up: every vector at its steady size
    const std::size_t before = bench::allocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        engine.step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_EngineFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Find by name among n objects: a hash look-up, so the time must not grow with n.
void BM_FindByName(benchmark::State& state) {
    cc::Engine engine;
    engine.log().setEcho(false);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine.graph().create(cc::numbered("Obj", i));
    const std::string names[] = {cc::numbered("Obj", n / 2), cc::numbered("Obj", n - 1), "Obj0",
                                 "Missing"};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(engine.graph().find(names[i++ & 3]));
}
BENCHMARK(BM_FindByName)->Arg(100)->Arg(10000)->Repetitions(5)->ReportAggregatesOnly(true);

// How many times faster than real time the headless engine runs the scene.
void BM_HeadlessSpeed(benchmark::State& state) {
    cc::Engine engine(bench::registerBenchTypes);
    bench::buildSyntheticScene(engine);
    double ratio = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.run(60.0);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ratio = 60.0 / wall;
    }
    state.counters["x_real_time"] = ratio;
}
BENCHMARK(BM_HeadlessSpeed)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
