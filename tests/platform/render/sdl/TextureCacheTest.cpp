#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/render/ScreenSizeWatch.hpp"
#include "platform/render/sdl/SdlPtr.hpp"
#include "platform/render/sdl/TextureCache.hpp"

namespace cc {
namespace {

const std::string kSprites = std::string(CC_SOURCE_DIR) + "/tests/golden/sprites";
constexpr int kStill = ScreenSizeWatch::kStillFrames;

// A cache of a software renderer's textures, and the sprites it draws a frame.
class TextureCacheTest : public ::testing::Test {
protected:
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)};
    RendererPtr renderer{surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr};
    Log log;

    TextureCacheTest() { log.setEcho(false); }

    void draw(TextureCache& cache, const char* sprite, float side) {
        const TextureRef t = cache.sprite(kSprites, sprite, side, side, 1);
        ASSERT_FALSE(t.placeholder) << sprite;
    }
};

// What was rasterised for a screen size that is gone goes once the new size
// has held: the rasters of the old size, the one a sprite drew while its
// exact raster was due, and one no longer drawn. What the new size draws
// stays, also a raster made before the change whose size did not change.
TEST_F(TextureCacheTest, RastersOfAScreenSizeThatIsGoneAreDroppedOnceTheNewSizeHolds) {
    ASSERT_TRUE(renderer);
    TextureCache cache(*renderer, log);
    auto frame = [&](Vec2 screen, float cookie) {
        cache.beginFrame(screen);
        draw(cache, "cookie", cookie);
        draw(cache, "tile", 30);  // the same at every size
    };
    const Vec2 small{600, 400}, large{900, 600};
    frame(small, 40);
    draw(cache, "halves", 50);  // not drawn at the larger size
    for (int i = 0; i < 5; ++i) frame(small, 40);
    ASSERT_EQ(cache.stats().count, 3u);
    // 60 is within the 1.5x a raster is reused for until an exact one is made.
    frame(large, 60);
    draw(cache, "arrow", 20);  // made at the new size ahead of being shown
    for (int i = 1; i < kStill; ++i) frame(large, 60);
    EXPECT_EQ(cache.stats().count, 5u) << "nothing goes while the size may still change";
    frame(large, 60);
    const TextureStats settled = cache.stats();
    EXPECT_EQ(settled.count, 3u) << "the 60, the 30 and the arrow made at this size";
    EXPECT_EQ(settled.dropped, 2u);
    TextureCache fresh(*renderer, log);
    for (const auto& [sprite, side] : {std::pair{"cookie", 60}, {"tile", 30}, {"arrow", 20}})
        draw(fresh, sprite, static_cast<float>(side));
    EXPECT_EQ(settled.bytes, fresh.stats().bytes) << "as a cache made at this size holds";
    const std::uint64_t rasterised = settled.rasterisations;
    for (int i = 0; i < 3 * kStill; ++i) frame(large, 60);
    EXPECT_EQ(cache.stats().rasterisations, rasterised) << "what is drawn was kept";
    EXPECT_EQ(log.errorCount(), 0u);
}

// A window dragged through many sizes, each held for less than a moment,
// ends with the rasters of its last size only.
TEST_F(TextureCacheTest, AStormOfScreenSizesLeavesTheLastSizesRasters) {
    ASSERT_TRUE(renderer);
    TextureCache cache(*renderer, log);
    for (int size = 0; size < 40; ++size)
        for (int i = 0; i < kStill - 5; ++i) {
            const float side = 20.0f + 4.0f * static_cast<float>(size % 20);
            cache.beginFrame({400 + 10.0f * static_cast<float>(size), 300});
            draw(cache, "cookie", side);
            draw(cache, "tile", side * 2);
        }
    EXPECT_GT(cache.stats().count, 10u) << "the storm keeps its rasters while it lasts";
    for (int i = 0; i <= kStill; ++i) {
        cache.beginFrame({1000, 300});
        draw(cache, "cookie", 100);
        draw(cache, "tile", 200);
    }
    TextureCache fresh(*renderer, log);
    draw(fresh, "cookie", 100);
    draw(fresh, "tile", 200);
    EXPECT_EQ(cache.stats().count, 2u);
    EXPECT_EQ(cache.stats().bytes, fresh.stats().bytes);
}

}  // namespace
}  // namespace cc
