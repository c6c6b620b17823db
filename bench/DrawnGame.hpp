#pragma once

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/GameTypes.hpp"
#include "game/ProcessState.hpp"
#include "platform/ads/sdl/AdLayerDrawer.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/sdl/PictureDecoder.hpp"
#include "platform/render/sdl/Screenshot.hpp"

namespace bench {

// The source tree is the build directory's parent; CC_SOURCE_DIR overrides it.
inline std::filesystem::path sourceDir() {
    if (const char* s = std::getenv("CC_SOURCE_DIR")) return s;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

// Every static as a fresh process has it, before the engine is made.
struct FreshStatics {
    FreshStatics() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_Init(0);
        game::resetProcessState();
    }
};

// The game's engine with its data and build list, and a canvas that draws it
// on a software renderer with the ad layer, as the headless runner does.
struct DrawnGame {
    FreshStatics fresh;
    cc::Engine engine{game::registerGameTypes};
    cc::HeadlessCanvas canvas{engine.core()};

    DrawnGame() {
        engine.log().setEcho(false);
        engine.render().pictures().setDecoder(std::make_unique<cc::SdlPictureDecoder>());
        engine.useDataDirectory(cc::DataDirectory(sourceDir().string()));
        engine.scenes().loadBuildList(engine.dataDirectory().buildList());
        canvas.setDrawerSetup(
            [this](cc::FrameDrawer& drawer) { cc::ads::attachAdLayer(drawer, engine.core()); });
    }
    DrawnGame(const DrawnGame&) = delete;
    DrawnGame& operator=(const DrawnGame&) = delete;

    // One engine step and its drawing; an error text if the drawing failed.
    std::string frame() {
        engine.step();
        return canvas.render();
    }
};

}  // namespace bench
