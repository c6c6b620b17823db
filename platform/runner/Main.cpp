#include "platform/runner/Main.hpp"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include <SDL.h>

#include "platform/analytics/InstalledSdk.hpp"
#include "platform/analytics/StandInSdk.hpp"
#include "platform/app/App.hpp"
#include "platform/app/sdl/Window.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/audio/sdl/AsyncMixerBackend.hpp"
#include "platform/audio/sdl/ClipLengths.hpp"
#include "platform/audio/sdl/SoundsDirectory.hpp"
#include "platform/core/DataDirectory.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/sdl/PictureDecoder.hpp"
#include "platform/runner/DataSearch.hpp"
#include "platform/runner/DecimalNumber.hpp"
#include "platform/runner/FrameLoop.hpp"
#include "platform/runner/Options.hpp"
#include "platform/runner/ScriptPlayer.hpp"
#include "platform/runner/sdl/HeadlessHost.hpp"
#include "platform/runner/sdl/WindowHost.hpp"
#include "platform/testing/DragProbe.hpp"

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

bool startScene(Engine& engine, const Options& options) {
    SceneManager& scenes = engine.scenes();
    if (!options.scene) return scenes.loadStart();
    const std::string& s = *options.scene;
    if (s.size() > 5 && s.compare(s.size() - 5, 5, ".json") == 0) return scenes.loadFileNow(s);
    if (const std::optional<int> index = parseCount(s)) return scenes.loadNow(*index);
    return scenes.loadNow(std::string_view(s));
}

// What both paths share: the log copy, the build list, the script and the
// first scene. Returns an exit status if start-up failed.
std::optional<int> startUp(Engine& engine, const Options& options,
                           std::unique_ptr<ScriptPlayer>& player) {
    if (options.logFile) {
        try {
            engine.log().copyTo(*options.logFile);
        } catch (const std::exception& e) {
            std::cerr << "cookie-cottage: " << e.what() << '\n';
            return 2;
        }
    }
    engine.useDataDirectory(DataDirectory(options.dataDir));
    try {
        engine.scenes().loadBuildList(engine.dataDirectory().buildList());
    } catch (const SceneError& e) {
        engine.log().error(e.what());
        return 1;
    }
    if (options.script) {
        try {
            player = std::make_unique<ScriptPlayer>(engine, loadScript(*options.script),
                                                    *options.script);
        } catch (const ScriptError& e) {
            std::cerr << e.what() << '\n';
            return 1;
        }
    }
    // The game's own log is its output and its file; memory keeps only what the script reads.
    engine.log().keepOnly(player ? player->watchedLines() : std::set<std::string, std::less<>>{});
    if (!startScene(engine, options)) {
        std::cerr << "cookie-cottage: the first scene could not be loaded\n";
        return 1;
    }
    return std::nullopt;
}

// Sound: the mixer in a window (its device opening meanwhile, silent when
// there is none), the silent back end headless, with the real clips' lengths
// so waits match.
void startAudio(Engine& engine, const Options& options) {
    const std::string sounds = soundsDirectory(DataDirectory(options.dataDir));
    if (!options.headless && !options.mute)
        engine.audio().setBackend(std::make_unique<AsyncMixerBackend>(engine.core(), sounds));
    if (SilentAudioBackend* silent = engine.audio().silent())
        learnClipLengths(*silent, sounds, engine.log());
    if (options.mute) engine.audio().setMuted(true);
}

LoopEnd runWindowed(Window& window, Engine& engine, const Options& options, ScriptPlayer* player,
                    WindowHost::Settings settings) {
    WindowHost host(window, engine, std::move(settings));
    return FrameLoop(engine, host, player, options.seconds).runToEnd();
}

LoopEnd runHeadless(Engine& engine, const Options& options, ScriptPlayer* player,
                    analytics::StandInSdk& analyticsSdk) {
    HeadlessHost host(engine);
    FrameLoop loop(engine, host, player, options.seconds);
    loop.alsoWaitFor([&analyticsSdk] { analyticsSdk.finishDue(); });
    return loop.runToEnd();
}

int exitStatus(Engine& engine, const Options& options, const ScriptPlayer* player, LoopEnd end) {
    if (engine.log().copyFailed()) return 1;
    if (!player) return 0;
    if (player->failed()) {
        std::cerr << player->failure() << '\n';
        return 1;
    }
    if (player->finished() || engine.app().quitRequested()) return 0;
    std::cerr << *options.script << ":" << player->currentLine();
    if (end == LoopEnd::WindowClosed)
        std::cerr << ": the window was closed before the script ended\n";
    else
        std::cerr << ": the run stopped after " << options.seconds.value_or(0)
                  << " s, before the script ended\n";
    return 1;
}

}  // namespace

namespace {

// SDL's own per-thread state goes at the very end, after the engine.
struct SdlQuitAtExit {
    SdlQuitAtExit() = default;
    SdlQuitAtExit(const SdlQuitAtExit&) = delete;
    SdlQuitAtExit& operator=(const SdlQuitAtExit&) = delete;
    ~SdlQuitAtExit() { SDL_Quit(); }
};

}  // namespace

int runMain(int argc, char** argv, const std::function<void(TypeRegistry&)>& registerTypes,
            const std::string& defaultDataDir, const std::vector<std::string>& debugAnimators) {
    const SdlQuitAtExit sdlQuit;
    const auto started = std::chrono::steady_clock::now();
    Options options;
    try {
        options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const OptionsError& e) {
        std::cerr << "cookie-cottage: " << e.what() << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << usage();
        return 0;
    }
    if (options.version) {
        std::cout << "cookie-cottage " << CC_VERSION << '\n';
        return 0;
    }
    if (!options.dataDir.empty() &&
        !std::filesystem::exists(DataDirectory(options.dataDir).buildList())) {
        std::cerr << "cookie-cottage: --data " << options.dataDir
                  << ": no game data there (scenes/build.json is missing)\n";
        return 2;
    }
    options.dataDir = findDataDirectory(options.dataDir, executableDirectory(), defaultDataDir);

    // The window first: without a display there is no point loading anything.
    std::optional<Window> window;
    if (!options.headless) {
        WindowSettings settings;
        settings.width = options.windowWidth.value_or(settings.width);
        settings.height = options.windowHeight.value_or(settings.height);
        settings.fullscreen = options.fullscreen;
        settings.iconFile = DataDirectory(options.dataDir).icon();
        try {
            window.emplace(settings);
        } catch (const DisplayUnavailable& e) {
            std::cerr << "cookie-cottage: no display is available (" << e.what()
                      << "); run with --headless\n";
            return 2;
        }
    }

    // The drag probe serves the runner's own test scenes and the playground.
    Engine engine([&registerTypes](TypeRegistry& registry) {
        registry.add<DragProbe>();
        registerTypes(registry);
    });
    // A player in a window sees nothing on the terminal unless something is
    // wrong; a headless run or a script shows what it checks.
    if (!options.headless && !options.script && !options.verbose) engine.log().setEchoInfo(false);
    engine.render().pictures().setDecoder(std::make_unique<SdlPictureDecoder>());
    // Made after the engine so that it goes first: its worker threads write to the engine's log.
    analytics::StandInSettings analyticsSettings;
    analyticsSettings.eventFile = options.analyticsFile;
    analyticsSettings.keepEvents = false;
    analyticsSettings.completeBetweenFrames = options.headless;
    std::optional<analytics::StandInSdk> analyticsSdk;
    try {
        analyticsSdk.emplace(engine.log(), analyticsSettings);
    } catch (const std::exception& e) {
        std::cerr << "cookie-cottage: " << e.what() << '\n';
        return 2;
    }
    const analytics::SdkInstallation analyticsInstalled(*analyticsSdk);
    startAudio(engine, options);
    std::unique_ptr<ScriptPlayer> player;
    if (const std::optional<int> failed = startUp(engine, options, player)) return *failed;
    const LoopEnd end = window ? runWindowed(*window, engine, options, player.get(),
                                             {player != nullptr, started, debugAnimators})
                               : runHeadless(engine, options, player.get(), *analyticsSdk);
    engine.app().notifyQuit();
    return exitStatus(engine, options, player.get(), end);
}

}  // namespace cc
