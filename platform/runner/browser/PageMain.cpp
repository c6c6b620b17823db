// The program in a page: the same run as on the desktop, its frames called
// by the browser once a display refresh.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/app/App.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/runner/GameRun.hpp"
#include "platform/runner/Main.hpp"
#include "platform/runner/Options.hpp"
#include "platform/runner/ScriptPlayer.hpp"

namespace cc {

namespace {

void showGoodbye() {
    EM_ASM({
        if (Module.showGoodbye) Module.showGoodbye();
    });
}

// How a script given to the page (?script=FILE) ended, as the desktop's
// runner says it.
void reportScript(GameRun& run) {
    const ScriptPlayer* player = run.script();
    if (!player) return;
    player->printAimedDrops(std::cout);
    if (player->failed())
        std::cerr << player->failure() << '\n';
    else if (player->finished() || run.engine().app().quitRequested())
        std::cout << "the script ended" << std::endl;
    else
        std::cerr << "script:" << player->currentLine()
                  << ": the run stopped before the script ended\n";
}

// One frame; the browser calls it until the game quits.
void pageFrame(void* arg) {
    auto* run = static_cast<GameRun*>(arg);
    if (run->runFrame()) return;
    emscripten_cancel_main_loop();
    run->quit();
    reportScript(*run);
    // Taken back from the browser: the game is over and the page stays.
    { const std::unique_ptr<GameRun> ended(run); }
    SDL_Quit();
    showGoodbye();
}

void usePageSize(Options& options) {
    const int w = EM_ASM_INT({ return window.innerWidth; });
    const int h = EM_ASM_INT({ return window.innerHeight; });
    options.windowWidth = w > 0 ? w : 960;
    options.windowHeight = h > 0 ? h : 640;
}

}  // namespace

int runMain(int argc, char** argv, const GameDefinition& game, const std::string& defaultDataDir) {
    std::optional<Options> parsed = parseCommandLine(argc, argv);
    if (!parsed) return 2;
    Options& options = *parsed;
    if (options.dataDir.empty()) options.dataDir = defaultDataDir;
    usePageSize(options);
    // The console shows the game's log only when asked (?verbose).
    GameRun::Settings settings;
    settings.echo = options.verbose ? LogEcho::Everything : LogEcho::Errors;
    std::unique_ptr<GameRun> run;
    try {
        run = std::make_unique<GameRun>(std::move(options), game, settings);
    } catch (const RunRefused& refused) {
        std::cerr << "cookie-cottage: the game could not start\n";
        return refused.status();
    }
    // The browser owns the run from here until its last frame takes it back;
    // main returns and the page keeps running.
    emscripten_set_main_loop_arg(&pageFrame, run.release(), 0, 0);
    return 0;
}

}  // namespace cc
