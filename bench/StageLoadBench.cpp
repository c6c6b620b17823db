#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/DrawnGame.hpp"
#include "frame/GameManager.hpp"
#include "platform/core/SceneManager.hpp"

namespace {

// The longest main-loop stall around going into a stage scene: the frame in
// which the scene is loaded and the second after it, each an engine step and
// a drawing on a software renderer. Cold: the stage was never visited (the
// disk cache is not used), but the loading screen that leads to it ran for
// its five seconds, as a player sees it; warm: the stage was visited before
// in the same process, as on a second play.
void BM_StageLoadStall(benchmark::State& state, const char* stage, bool warm) {
    double longestMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::DrawnGame game;
        cc::Engine& engine = game.engine;
        auto frames = [&game](int n) {
            for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(game.frame());
        };
        (void)engine.scenes().loadNow(std::string_view("MainMenu"));
        frames(60);
        if (warm) {
            (void)engine.scenes().loadNow(std::string_view(stage));
            frames(60);
        }
        game::GameManager::Instance().sceneNumber = *engine.scenes().indexOf(stage);
        // An even visit of the loading screen: no interstitial is drawn over the stage.
        game::GameManager::Instance().currentaddnumber = 1;
        (void)engine.scenes().loadNow(std::string_view("Loading"));
        frames(5 * 60);
        state.ResumeTiming();
        double stall = 0;
        for (int i = 0; i < 2; ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (i == 0 && !engine.scenes().loadNow(std::string_view(stage))) {
                state.SkipWithError("the stage scene does not load");
                return;
            }
            benchmark::DoNotOptimize(game.frame());
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            stall = std::max(stall, took.count());
        }
        longestMs = std::max(longestMs, stall);
    }
    state.counters["longest_ms"] = longestMs;
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const char* stage : {"Kitchen1", "Kitchen2", "Kitchen3", "Cutting", "House", "Decor"})
        for (const bool warm : {false, true})
            benchmark::RegisterBenchmark(
                (std::string("BM_StageLoadStall/") + stage + (warm ? "/warm" : "/cold")).c_str(),
                BM_StageLoadStall, stage, warm)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    return true;
}();

}  // namespace
