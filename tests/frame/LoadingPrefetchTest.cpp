#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "frame/GameManager.hpp"
#include "game/GameTypes.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/sdl/FrameDrawer.hpp"
#include "platform/render/sdl/PictureDecoder.hpp"
#include "platform/render/sdl/Screenshot.hpp"
#include "tests/game/FreshGameState.hpp"

namespace {

// While the loading screen's bar fills, the scene it leads to has its
// pictures drawn, so that the scene's first frame rasterises nothing.
TEST(LoadingScreen, RasterisesTheNextScenesSpritesWhileTheBarFills) {
    // The last argument 0 keeps a video driver that the environment already names.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_Init(0);
    game::test::FreshGameState fresh;
    cc::Engine engine(game::registerGameTypes);
    engine.log().setEcho(false);
    engine.render().pictures().setDecoder(std::make_unique<cc::SdlPictureDecoder>());
    engine.useDataDirectory(cc::DataDirectory(CC_SOURCE_DIR));
    engine.scenes().loadBuildList(engine.dataDirectory().buildList());
    cc::HeadlessCanvas canvas(engine.core());
    // Steps and draws together, since pictures are rasterised by drawing. The assertion leaves
    // only this lambda.
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            engine.step();
            ASSERT_EQ(canvas.render(), "");
        }
    };
    const int kitchen = *engine.scenes().indexOf("Kitchen1");
    // Set before the loading scene opens, as this number tells it which scene comes next.
    game::GameManager::Instance().sceneNumber = kitchen;
    ASSERT_TRUE(engine.scenes().loadNow(std::string_view("Loading")));
    // Five seconds at 60 frames a second, after which no wanted sprite may be left over.
    frames(5 * 60);
    EXPECT_TRUE(engine.render().wantedSprites().empty());
    const std::uint64_t before = canvas.drawer()->textureStats().rasterisations;
    ASSERT_TRUE(engine.scenes().loadNow(kitchen));
    frames(1);
    EXPECT_EQ(canvas.drawer()->textureStats().rasterisations, before);
}

// The main menu's textures, reached through the loading screen or loaded
// alone, after `menuFrames` at the menu.
cc::TextureStats menuTextures(bool throughLoading, int menuFrames) {
    game::test::FreshGameState fresh;
    cc::Engine engine(game::registerGameTypes);
    engine.log().setEcho(false);
    engine.render().pictures().setDecoder(std::make_unique<cc::SdlPictureDecoder>());
    engine.useDataDirectory(cc::DataDirectory(CC_SOURCE_DIR));
    engine.scenes().loadBuildList(engine.dataDirectory().buildList());
    cc::HeadlessCanvas canvas(engine.core());
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            engine.step();
            if (const std::string error = canvas.render(); !error.empty()) ADD_FAILURE() << error;
        }
    };
    const int menu = *engine.scenes().indexOf("MainMenu");
    if (throughLoading) {
        game::GameManager::Instance().sceneNumber = menu;
        EXPECT_TRUE(engine.scenes().loadNow(std::string_view("Loading")));
        frames(5 * 60);
    }
    EXPECT_TRUE(engine.scenes().loadNow(menu));
    frames(menuFrames);
    return canvas.drawer()->textures().stats();
}

// The loading screen's pictures, and what it prepared that the menu does
// not draw, are gone once the menu shows: the menu holds what it holds
// when loaded alone (the same rasters; their sizes to a pulse's phase).
TEST(LoadingScreen, TheSceneAfterItHoldsOnlyItsOwnPictures) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_Init(0);
    // Past the time a size left behind is kept.
    const int settled =
        static_cast<int>(cc::TextureCache::kUnusedSizeFrames + 2 * cc::TextureCache::kSweepFrames);
    const cc::TextureStats alone = menuTextures(false, settled);
    const cc::TextureStats through = menuTextures(true, 1);
    EXPECT_LE(through.count, alone.count + 3) << "at the menu's first frame";
    const cc::TextureStats settledThrough = menuTextures(true, settled);
    EXPECT_EQ(settledThrough.count, alone.count);
    // A pulsing button may have settled at another size: within 2 %.
    EXPECT_NEAR(static_cast<double>(settledThrough.bytes), static_cast<double>(alone.bytes),
                0.02 * static_cast<double>(alone.bytes));
}

}  // namespace
