#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "game/GameTypes.hpp"
#include "game/ProcessState.hpp"
#include "platform/ads/sdl/AdLayerDrawer.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/sdl/PictureDecoder.hpp"
#include "platform/render/sdl/Screenshot.hpp"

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
    };
    return table;
}

// Long enough for the loading bar to fill and every texture, raster and
// sprite size to be cached.
constexpr int kWarmUpFrames = 8 * 60;

// The source tree is the build directory's parent; CC_SOURCE_DIR overrides it.
std::filesystem::path sourceDir() {
    if (const char* s = std::getenv("CC_SOURCE_DIR")) return s;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

// Heap allocations per steady frame of a real scene: the engine's step and
// the drawer drawing it on a software renderer, as the headless runner does.
void BM_SceneFrame(benchmark::State& state, const SceneVisit& visit) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_Init(0);
    game::resetProcessState();
    cc::Engine engine(game::registerGameTypes);
    engine.log().setEcho(false);
    engine.render().pictures().setDecoder(std::make_unique<cc::SdlPictureDecoder>());
    engine.useDataDirectory(cc::DataDirectory(sourceDir().string()));
    engine.scenes().loadBuildList(engine.dataDirectory().buildList());
    cc::HeadlessCanvas canvas(engine.core());
    canvas.setDrawerSetup(
        [&engine](cc::FrameDrawer& drawer) { cc::ads::attachAdLayer(drawer, engine.core()); });
    auto frame = [&] {
        engine.step();
        return canvas.render();
    };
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
