#include "platform/runner/Main.hpp"

#include <filesystem>
#include <iostream>
#include <memory>

#include "platform/app/App.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/runner/Options.hpp"
#include "platform/runner/ScriptPlayer.hpp"

namespace cc {

namespace {

std::string findDataDir(const Options& options, const std::string& fallback) {
    if (!options.dataDir.empty()) return options.dataDir;
    if (std::filesystem::exists("scenes/build.json")) return ".";
    return fallback;
}

bool isNumber(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

bool startScene(Engine& engine, const Options& options) {
    SceneManager& scenes = engine.scenes();
    if (!options.scene) return scenes.loadStart();
    const std::string& s = *options.scene;
    if (s.size() > 5 && s.compare(s.size() - 5, 5, ".json") == 0) return scenes.loadFileNow(s);
    if (isNumber(s)) return scenes.loadNow(std::stoi(s));
    return scenes.loadNow(std::string_view(s));
}

}  // namespace

int runMain(int argc, char** argv, const std::function<void(TypeRegistry&)>& registerTypes,
            const std::string& defaultDataDir) {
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
    if (!options.headless) {
        std::cerr << "cookie-cottage: no display is available in this build; run with --headless\n";
        return 2;
    }

    Engine engine(registerTypes);
    if (options.logFile) {
        try {
            engine.log().copyTo(*options.logFile);
        } catch (const std::exception& e) {
            std::cerr << "cookie-cottage: " << e.what() << '\n';
            return 2;
        }
    }
    const std::string data = findDataDir(options, defaultDataDir);
    engine.render().sprites().setDirectory(data + "/assets/sprites");
    const std::string buildList = data + "/scenes/build.json";
    if (std::filesystem::exists(buildList)) {
        try {
            engine.scenes().loadBuildList(buildList);
        } catch (const SceneError& e) {
            engine.log().error(e.what());
            return 1;
        }
    }

    std::unique_ptr<ScriptPlayer> player;
    if (options.script) {
        try {
            player = std::make_unique<ScriptPlayer>(engine, loadScript(*options.script),
                                                    *options.script);
        } catch (const ScriptError& e) {
            std::cerr << e.what() << '\n';
            return 1;
        }
    }
    if (!startScene(engine, options)) {
        std::cerr << "cookie-cottage: the first scene could not be loaded\n";
        return 1;
    }

    const Ticks limit = options.seconds ? toTicks(*options.seconds) : -1;
    const Ticks start = engine.timeline().now();
    while (limit < 0 || engine.timeline().now() - start + kTicksPerFrame60 <= limit) {
        if (player && !player->beforeFrame()) break;
        engine.step(kTicksPerFrame60);
        if (player) player->afterFrame();
        if (engine.app().quitRequested()) break;
    }
    engine.app().notifyQuit();
    if (engine.app().quitRequested() && player && !player->failed()) return 0;
    if (player && player->failed()) {
        std::cerr << player->failure() << '\n';
        return 1;
    }
    if (player && !player->finished()) {
        std::cerr << *options.script << ":" << player->currentLine() << ": the run stopped after "
                  << *options.seconds << " s, before the script ended\n";
        return 1;
    }
    return 0;
}

}  // namespace cc
