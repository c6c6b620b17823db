#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.hpp"
#include "platform/render/sdl/RasterDiskCache.hpp"

namespace {

namespace fs = std::filesystem;

class RasterDiskCacheTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("cc-rasters-" + std::to_string(getpid()));
    cc::Log log;

    void SetUp() override { log.setEcho(false); }
    void TearDown() override { fs::remove_all(dir); }

    static cc::SurfacePtr raster(Uint32 colour) {
        cc::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 300, 250, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(s.get(), nullptr, colour);
        return s;
    }
    static Uint32 firstPixel(SDL_Surface& s) { return static_cast<Uint32*>(s.pixels)[0]; }
};

TEST_F(RasterDiskCacheTest, KeepsARasterPerSvgAndSize) {
    cc::RasterDiskCache cache(dir.string(), log);
    auto red = raster(0x80ff0000);
    cache.store("<svg a/>", 300, 250, *red);
    auto back = cache.load("<svg a/>", 300, 250);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 300);
    SDL_Surface* same = SDL_ConvertSurfaceFormat(back.get(), SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(firstPixel(*same), 0x80ff0000u) << "colour and alpha survive";
    SDL_FreeSurface(same);
    EXPECT_FALSE(cache.load("<svg b/>", 300, 250)) << "another picture";
    EXPECT_FALSE(cache.load("<svg a/>", 600, 500)) << "another size";
}

TEST_F(RasterDiskCacheTest, ABrokenFileIsAMissAndAnUnwritableFolderIsReportedOnce) {
    cc::RasterDiskCache cache(dir.string(), log);
    auto red = raster(0xffff0000);
    cache.store("<svg/>", 300, 250, *red);
    for (const auto& entry : fs::directory_iterator(dir))
        std::ofstream(entry.path(), std::ios::trunc) << "junk";
    EXPECT_FALSE(cache.load("<svg/>", 300, 250));

    const fs::path blocker = dir / "file";
    std::ofstream(blocker) << "not a folder";
    cc::RasterDiskCache unwritable((blocker / "rasters").string(), log);
    unwritable.store("<svg/>", 300, 250, *red);
    unwritable.store("<svg/>", 300, 250, *red);
    EXPECT_EQ(log.size(), 1u);
}

TEST(RasterDiskCacheSettings, OffMeansOff) {
    setenv("CC_RASTER_CACHE", "off", 1);
    EXPECT_EQ(cc::RasterDiskCache::defaultDirectory(), "");
    setenv("CC_RASTER_CACHE", "/somewhere", 1);
    EXPECT_EQ(cc::RasterDiskCache::defaultDirectory(), "/somewhere");
    unsetenv("CC_RASTER_CACHE");
    EXPECT_FALSE(cc::RasterDiskCache().enabled());
}

}  // namespace
