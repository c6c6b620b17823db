#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/app/desktop/SystemReachability.hpp"

namespace {

// One reading of this machine's route tables and interface states, as a
// window's run makes it on the main loop at most once a second: it must
// stay far below a frame (16.7 ms).
void BM_SystemReachabilityRead(benchmark::State& state) {
    cc::SystemReachability probe({}, std::chrono::seconds(0));
    for (auto _ : state) benchmark::DoNotOptimize(probe.read());
}
BENCHMARK(BM_SystemReachabilityRead)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
