#include "platform/runner/StartUp.hpp"

#include <iostream>
#include <set>
#include <string>
#include <system_error>

#include "platform/app/App.hpp"
#include "platform/app/KeptStore.hpp"
#include "platform/app/PictureKeeper.hpp"
#include "platform/app/Random.hpp"
#include "platform/app/ReachabilityProbe.hpp"
#include "platform/app/Remembered.hpp"
#include "platform/core/DataDirectory.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/anim/AnimationCheck.hpp"
#include "platform/runner/DecimalNumber.hpp"
#include "platform/runner/Options.hpp"
#include "platform/runner/Script.hpp"
#include "platform/runner/ScriptPlayer.hpp"

namespace cc {

namespace {

bool startScene(Engine& engine, const Options& options) {
    SceneManager& scenes = engine.scenes();
    if (!options.scene) return scenes.loadStart();
    const std::string& s = *options.scene;
    // A file of its own (a test scene, the playground) brings what it needs.
    if (s.size() > 5 && s.compare(s.size() - 5, 5, ".json") == 0) return scenes.loadFileNow(s);
    std::optional<int> index = parseCount(s);
    if (!index) index = scenes.indexOf(s);
    // The start scene by its name, or an error naming what is not there.
    if (!index) return scenes.loadNow(std::string_view(s));
    return scenes.startAt(*index);
}

// A headless run gives the same log on every machine, so it counts as online
// unless told otherwise; a window and the page ask the system.
void useReachability(Engine& engine, const Options& options) {
    App& app = engine.app();
    if (options.offline) {
        app.setReachability(Reachability::NotReachable);
        engine.log().info("reachability: offline, as --offline asks");
    } else if (!options.headless) {
        app.setReachabilityProbe(makeSystemReachability());
    }
}

// Scripts and tests that answer the parent gate fix the dice with --seed.
void seedTheDice(Engine& engine, const Options& options) {
    if (options.seed) {
        engine.app().random().seed(*options.seed);
        return;
    }
    try {
        engine.app().random().seed(entropySeed());
    } catch (const std::system_error& e) {
        engine.log().error(std::string("dice: no seed from the system (") + e.what() +
                           "); the same questions as every such launch");
    }
}

}  // namespace

std::optional<int> startLogCopy(Engine& engine, const Options& options) {
    if (!options.logFile) return std::nullopt;
    try {
        engine.log().copyTo(*options.logFile);
    } catch (const std::exception& e) {
        std::cerr << "cookie-cottage: " << e.what() << '\n';
        return 2;
    }
    return std::nullopt;
}

void rememberAcrossLaunches(Engine& engine, const Options& options) {
    if (options.fresh) return;
    std::unique_ptr<KeptStore> store;
    try {
        store = makeKeptStore();
    } catch (const KeptStoreError& e) {
        engine.log().error(std::string("nothing is remembered: ") + e.what());
        return;
    }
    engine.app().setRemembered(std::make_unique<Remembered>(std::move(store), engine.log()));
}

std::optional<int> startUp(Engine& engine, const Options& options,
                           std::unique_ptr<ScriptPlayer>& player) {
    engine.useDataDirectory(DataDirectory(options.dataDir));
    try {
        engine.scenes().loadBuildList(engine.dataDirectory().buildList());
    } catch (const SceneError& e) {
        engine.log().error(e.what());
        return 1;
    }
    // A broken installation says so before a stage can wait on an animation that never plays.
    if (const std::string broken = firstBrokenAnimation(engine.render().animations());
        !broken.empty()) {
        engine.log().error("the game's data is damaged: " + broken);
        return 1;
    }
    if (options.script) {
        try {
            player = std::make_unique<ScriptPlayer>(engine, loadScript(*options.script),
                                                    *options.script, options.fps);
            if (options.childAim)
                player->setChildAim(*options.childAim,
                                    options.handSeed.value_or(options.seed.value_or(1)));
        } catch (const ScriptUnreadable& e) {
            std::cerr << "cookie-cottage: --script " << e.what() << '\n';
            return 2;
        } catch (const ScriptError& e) {
            std::cerr << e.what() << '\n';
            return 1;
        }
    }
    // The game's own log is its output and its file; memory keeps only what the script reads.
    engine.log().keepOnly(player ? player->watchedLines() : std::set<std::string, std::less<>>{});
    seedTheDice(engine, options);
    // Before the first scene: a loading screen asks at its start.
    useReachability(engine, options);
    // Headless too: a script's camera saves where a player's would, so tests
    // point XDG_PICTURES_DIR at a folder of their own.
    engine.app().setPictureKeeper(makePictureKeeper());
    if (!startScene(engine, options)) {
        std::cerr << "cookie-cottage: the first scene could not be loaded\n";
        return 1;
    }
    return std::nullopt;
}

}  // namespace cc
