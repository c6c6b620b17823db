// The program in a page: the same engine, scenes and start-up as on the
// desktop, its frames called by the browser once a display refresh.
#include <emscripten.h>

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/analytics/InstalledSdk.hpp"
#include "platform/analytics/StandInSdk.hpp"
#include "platform/app/App.hpp"
#include "platform/app/sdl/Window.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/sdl/ClipLengths.hpp"
#include "platform/audio/sdl/SdlMixerBackend.hpp"
#include "platform/audio/sdl/SoundsDirectory.hpp"
#include "platform/core/DataDirectory.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/sdl/PictureDecoder.hpp"
#include "platform/runner/FrameLoop.hpp"
#include "platform/runner/Main.hpp"
#include "platform/runner/Options.hpp"
#include "platform/runner/ScriptPlayer.hpp"
#include "platform/runner/StartUp.hpp"
#include "platform/runner/browser/BrowserHost.hpp"
#include "platform/testing/DragProbe.hpp"

namespace cc {

namespace {

// Everything the page's frames use, alive from start-up until the game quits.
// Made in the order the desktop makes them; the members go in reverse.
struct PageGame {
    PageGame(const Options& options, const std::function<void(TypeRegistry&)>& registerTypes,
             Vec2 pageSize)
        : window(windowSettings(pageSize)),
          engine([&registerTypes](TypeRegistry& registry) {
              registry.add<DragProbe>();
              registerTypes(registry);
          }),
          analyticsSdk(engine.log(), analyticsSettings()),
          analyticsInstalled(analyticsSdk) {
        if (!options.verbose) engine.log().setEchoInfo(false);
        engine.render().pictures().setDecoder(std::make_unique<SdlPictureDecoder>());
        const std::string sounds = soundsDirectory(DataDirectory(options.dataDir));
        // The browser starts the sound with the player's first touch, click or key.
        if (!options.mute) {
            if (std::unique_ptr<AudioBackend> mixer = openSdlAudio(engine.core(), sounds))
                engine.audio().setBackend(std::move(mixer));
        }
        if (SilentAudioBackend* silent = engine.audio().silent())
            learnClipLengths(*silent, sounds, engine.log());
        if (options.mute) engine.audio().setMuted(true);
    }

    static WindowSettings windowSettings(Vec2 pageSize) {
        WindowSettings settings;
        settings.width = static_cast<int>(pageSize.x);
        settings.height = static_cast<int>(pageSize.y);
        return settings;
    }
    static analytics::StandInSettings analyticsSettings() {
        analytics::StandInSettings settings;
        settings.keepEvents = false;
        return settings;
    }

    Window window;
    Engine engine;
    analytics::StandInSdk analyticsSdk;
    const analytics::SdkInstallation analyticsInstalled;
    std::unique_ptr<ScriptPlayer> player;
    std::string scriptFile;
    std::optional<BrowserHost> host;
    std::optional<FrameLoop> loop;
};

void showGoodbye() {
    EM_ASM({
        if (Module.showGoodbye) Module.showGoodbye();
    });
}

// How a script given to the page (?script=FILE) ended, as the desktop's
// runner says it.
void reportScript(PageGame& game) {
    const ScriptPlayer* player = game.player.get();
    if (!player) return;
    if (player->failed())
        std::cerr << player->failure() << '\n';
    else if (player->finished() || game.engine.app().quitRequested())
        std::cout << "the script ended" << std::endl;
    else
        std::cerr << "script:" << player->currentLine()
                  << ": the run stopped before the script ended\n";
}

// One frame; the browser calls it until the game quits.
void pageFrame(void* arg) {
    auto* game = static_cast<PageGame*>(arg);
    // What the desktop's workers finish meanwhile finishes here, between frames.
    game->analyticsSdk.finishDue();
    if (game->loop->runFrame()) return;
    emscripten_cancel_main_loop();
    game->engine.app().notifyQuit();
    reportScript(*game);
    // Taken back from the browser: the game is over and the page stays.
    { const std::unique_ptr<PageGame> ended(game); }
    SDL_Quit();
    showGoodbye();
}

Vec2 pageSize() {
    const int w = EM_ASM_INT({ return window.innerWidth; });
    const int h = EM_ASM_INT({ return window.innerHeight; });
    return {static_cast<float>(w > 0 ? w : 960), static_cast<float>(h > 0 ? h : 640)};
}

}  // namespace

int runMain(int argc, char** argv, const std::function<void(TypeRegistry&)>& registerTypes,
            const std::string& defaultDataDir, const std::vector<std::string>&) {
    Options options;
    try {
        options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const OptionsError& e) {
        std::cerr << "cookie-cottage: " << e.what() << '\n';
        return 2;
    }
    if (options.dataDir.empty()) options.dataDir = defaultDataDir;
    std::unique_ptr<PageGame> game;
    try {
        game = std::make_unique<PageGame>(options, registerTypes, pageSize());
    } catch (const std::exception& e) {
        std::cerr << "cookie-cottage: " << e.what() << '\n';
        return 2;
    }
    if (const std::optional<int> failed = startUp(game->engine, options, game->player)) {
        std::cerr << "cookie-cottage: the game could not start\n";
        return *failed;
    }
    game->scriptFile = options.script.value_or("");
    game->host.emplace(game->window, game->engine);
    game->loop.emplace(game->engine, *game->host, game->player.get(), options.seconds);
    // The browser owns the game from here until its last frame takes it back;
    // main returns and the page keeps running.
    emscripten_set_main_loop_arg(&pageFrame, game.release(), 0, 0);
    return 0;
}

}  // namespace cc
