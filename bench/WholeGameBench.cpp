#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/GameTypes.hpp"
#include "game/ProcessState.hpp"
#include "platform/analytics/InstalledSdk.hpp"
#include "platform/analytics/StandInSdk.hpp"
#include "platform/app/App.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/audio/sdl/ClipLengths.hpp"
#include "platform/audio/sdl/SoundsDirectory.hpp"
#include "platform/core/DataDirectory.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/sdl/PictureDecoder.hpp"
#include "platform/runner/FrameLoop.hpp"
#include "platform/runner/Script.hpp"
#include "platform/runner/ScriptPlayer.hpp"
#include "platform/runner/sdl/HeadlessHost.hpp"

namespace {

// The source tree is the build directory's parent; CC_SOURCE_DIR overrides it.
std::filesystem::path sourceDir() {
    if (const char* s = std::getenv("CC_SOURCE_DIR")) return s;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

// The whole game as tests/playthrough/game.txt plays it, headless, as the
// runner runs it: game seconds per wall second, and the wall time of the run
// (nothing is drawn headless but the screenshots, and this script takes none).
void BM_WholeGame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_Init(0);
    const std::string root = sourceDir().string();
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        game::resetProcessState();
        cc::Engine engine(game::registerGameTypes);
        engine.log().setEcho(false);
        engine.render().pictures().setDecoder(std::make_unique<cc::SdlPictureDecoder>());
        cc::analytics::StandInSdk analytics(engine.log());
        const cc::analytics::SdkInstallation installed(analytics);
        cc::learnClipLengths(*engine.audio().silent(), cc::defaultSoundsDirectory(), engine.log());
        engine.audio().setMuted(true);
        engine.useDataDirectory(cc::DataDirectory(root));
        engine.scenes().loadBuildList(engine.dataDirectory().buildList());
        const std::string script = root + "/tests/playthrough/game.txt";
        cc::ScriptPlayer player(engine, cc::loadScript(script), script);

        const auto start = std::chrono::steady_clock::now();
        if (!engine.scenes().loadStart()) {
            state.SkipWithError("the splash does not load");
            return;
        }
        cc::HeadlessHost host(engine);
        cc::FrameLoop(engine, host, &player, std::nullopt).runToEnd();
        wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        engine.app().notifyQuit();
        if (!player.finished()) {
            state.SkipWithError(player.failure().c_str());
            return;
        }
        gameSeconds = static_cast<double>(engine.frameCount()) / 60.0;
    }
    state.counters["game_s"] = gameSeconds;
    state.counters["wall_s"] = wallSeconds;
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
