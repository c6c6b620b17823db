#pragma once

#include <chrono>
#include <cstdlib>
#include <string>

#include "game/Game.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/runner/GameRun.hpp"
#include "platform/runner/ScriptPlayer.hpp"

namespace cc::playthrough {

// A headless run of a script over the whole game, as `cookie-cottage
// --headless --mute --fresh --seed 1 --script FILE` makes it, with the log kept
// quiet; the dice fixed as the scripts that answer the parent gate want.
inline Options wholeGameOptions(const std::string& root, const std::string& script) {
    // The software renderer of the screenshots needs no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Options options;
    options.headless = true;
    options.mute = true;
    options.fresh = true;
    options.dataDir = root;
    options.seed = 1;
    options.script = root + "/" + script;
    return options;
}

inline GameRun::Settings quietRun() {
    GameRun::Settings settings;
    settings.echo = LogEcho::Nothing;
    return settings;
}

struct WholeGameRun {
    bool finished = false;
    std::string failure;
    double gameSeconds = 0;
    double wallSeconds = 0;  // of the frames, not of the start
};

// The whole game as tests/playthrough/game.txt plays it, in this process.
inline WholeGameRun playWholeGame(const std::string& root) {
    WholeGameRun result;
    try {
        GameRun run(wholeGameOptions(root, "tests/playthrough/game.txt"), game::definition(),
                    quietRun());
        const auto start = std::chrono::steady_clock::now();
        run.runToEnd();
        result.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.quit();
        result.finished = run.script()->finished();
        result.failure = run.script()->failure();
        result.gameSeconds = static_cast<double>(run.engine().frameCount()) / 60.0;
    } catch (const RunRefused&) {
        result.failure = "the run could not start";
    }
    return result;
}

}  // namespace cc::playthrough
