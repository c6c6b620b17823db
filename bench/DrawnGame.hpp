#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/Game.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/runner/FrameHost.hpp"
#include "platform/runner/GameRun.hpp"

namespace bench {

// The source tree is the build directory's parent; CC_SOURCE_DIR overrides it.
inline std::filesystem::path sourceDir() {
    if (const char* s = std::getenv("CC_SOURCE_DIR")) return s;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

inline cc::Options menuRun() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Cold means cold: no raster from an earlier run.
    setenv("CC_RASTER_CACHE", "off", 1);
    cc::Options options;
    options.headless = true;
    options.mute = true;
    options.fresh = true;
    options.dataDir = sourceDir().string();
    options.scene = "MainMenu";
    return options;
}

inline cc::GameRun::Settings drawnRun() {
    cc::GameRun::Settings settings;
    settings.echo = cc::LogEcho::Nothing;
    settings.drawEveryFrame = true;
    return settings;
}

// The game headless from its main menu, every frame drawn on a software
// renderer with the ad layer: a window's frames without the window.
struct DrawnGame {
    cc::GameRun run{menuRun(), game::definition(), drawnRun()};
    cc::Engine& engine = run.engine();

    // One frame, stepped and drawn; an error text if the drawing failed.
    std::string frame() {
        (void)run.runFrame();
        return run.host().drawError();
    }
};

}  // namespace bench
