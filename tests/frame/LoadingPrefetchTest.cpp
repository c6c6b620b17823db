/*
 * Runs the real game data without a window and compares the drawer's count of rasterised pictures
 * before and after the kitchen scene opens.
 */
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

}  // namespace
