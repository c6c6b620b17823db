/*
 * Sets up a complete Engine, lets a ScriptPlayer drive it through a FrameLoop until the loop ends,
 * and reports the outcome with its timings. Engine, player and host are locals, so each call
 * builds and tears down its own set. The order of the setup matters, because later steps read what
 * earlier ones put into the engine.
 */
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdlib>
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

namespace cc::playthrough {

struct WholeGameRun {
    bool finished = false;
    // Holds a fixed text when the start scene does not load, and otherwise whatever the player
    // reports.
    std::string failure;
    double gameSeconds = 0;
    double wallSeconds = 0;
};

// The whole game as tests/playthrough/game.txt plays it, headless and in this
// process, set up as the runner sets itself up.
inline WholeGameRun playWholeGame(const std::string& root) {
    // The final 0 leaves a driver already named in the environment in place.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_Init(0);
    // The soak tool calls this function repeatedly in one process, so the reset comes before each
    // new Engine.
    game::resetProcessState();
    Engine engine(game::registerGameTypes);
    engine.log().setEcho(false);
    engine.render().pictures().setDecoder(std::make_unique<SdlPictureDecoder>());
    analytics::StandInSdk analyticsSdk(engine.log());
    // Declared after analyticsSdk, so it is destroyed first and the SDK outlives its installation.
    const analytics::SdkInstallation installed(analyticsSdk);
    learnClipLengths(*engine.audio().silent(), defaultSoundsDirectory(), engine.log());
    engine.audio().setMuted(true);
    engine.useDataDirectory(DataDirectory(root));
    engine.scenes().loadBuildList(engine.dataDirectory().buildList());
    const std::string script = root + "/tests/playthrough/game.txt";
    ScriptPlayer player(engine, loadScript(script), script);

    WholeGameRun run;
    // The clock starts after the setup: wallSeconds covers loading the start scene and running the
    // frames, but not reading the script or the final notifyQuit.
    const auto start = std::chrono::steady_clock::now();
    if (!engine.scenes().loadStart()) {
        run.failure = "the splash does not load";
        return run;
    }
    HeadlessHost host(engine);
    FrameLoop(engine, host, &player, std::nullopt).runToEnd();
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine.app().notifyQuit();
    run.finished = player.finished();
    run.failure = player.failure();
    // Counts 60 frames to a second, whatever the wall clock says: 3600 frames are 60 seconds.
    run.gameSeconds = static_cast<double>(engine.frameCount()) / 60.0;
    return run;
}

}  // namespace cc::playthrough
