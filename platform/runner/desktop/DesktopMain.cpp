/*
 * Starts the desktop run and turns its outcome into the process's exit status. The command line is
 * parsed first; help and version answers end there, before any data folder is looked for or a run
 * is built. Otherwise the parsed options move into the run, which loops to its end and quits
 * before its result is judged. Status 2 stands for a bad command line or data folder, and a
 * refused run brings its own status.
 */
#include <iostream>

#include <SDL.h>

#include "platform/app/App.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/runner/DataSearch.hpp"
#include "platform/runner/GameRun.hpp"
#include "platform/runner/Main.hpp"
#include "platform/runner/Options.hpp"
#include "platform/runner/ScriptPlayer.hpp"

namespace cc {

namespace {

// The folder of the executable, with its separator; empty when SDL cannot tell.
std::string executableDirectory() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    std::string dir(base);
    SDL_free(base);
    return dir;
}

// The order of the checks decides the status: a failed log copy gives 1 even when the script
// passed, and a run without a script otherwise gives 0. A script cut short still passes if the app
// itself asked to quit.
int exitStatus(GameRun& run, LoopEnd end) {
    const Options& options = run.options();
    const ScriptPlayer* player = run.script();
    if (player) player->printAimedDrops(std::cout);
    if (run.engine().log().copyFailed()) return 1;
    if (!player) return 0;
    if (player->failed()) {
        std::cerr << player->failure() << '\n';
        return 1;
    }
    if (player->finished() || run.engine().app().quitRequested()) return 0;
    std::cerr << *options.script << ":" << player->currentLine();
    if (end == LoopEnd::WindowClosed)
        std::cerr << ": the window was closed before the script ended\n";
    else
        std::cerr << ": the run stopped after " << options.seconds.value_or(0)
                  << " s, before the script ended\n";
    return 1;
}

// SDL's own per-thread state goes at the very end, after the run.
struct SdlQuitAtExit {
    SdlQuitAtExit() = default;
    SdlQuitAtExit(const SdlQuitAtExit&) = delete;
    SdlQuitAtExit& operator=(const SdlQuitAtExit&) = delete;
    ~SdlQuitAtExit() { SDL_Quit(); }
};

}  // namespace

int runMain(int argc, char** argv, const GameDefinition& game, const std::string& defaultDataDir) {
    // Declared first so that it is destroyed last, after the run in the try block below, and on
    // the early returns too.
    const SdlQuitAtExit sdlQuit;
    std::optional<Options> parsed = parseCommandLine(argc, argv);
    if (!parsed) return 2;
    Options& options = *parsed;
    if (options.help) {
        std::cout << usage();
        return 0;
    }
    if (options.version) {
        std::cout << "cookie-cottage " << CC_VERSION << '\n';
        return 0;
    }
    if (!options.dataDir.empty()) {
        if (const std::string problem = dataDirectoryProblem(options.dataDir); !problem.empty()) {
            std::cerr << "cookie-cottage: --data " << options.dataDir << ": " << problem << '\n';
            return 2;
        }
    }
    options.dataDir = findDataDirectory(options.dataDir, executableDirectory(), defaultDataDir);
    try {
        // The options are moved from here on; read them through the run, as exitStatus does.
        GameRun run(std::move(options), game);
        const LoopEnd end = run.runToEnd();
        run.quit();
        return exitStatus(run, end);
    } catch (const RunRefused& refused) {
        return refused.status();
    }
}

}  // namespace cc
