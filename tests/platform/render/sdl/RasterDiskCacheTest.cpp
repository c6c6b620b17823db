/*
 * Exercises the on-disk raster cache against a real folder under the system's temporary directory.
 * The fixture supplies a folder name unique to the process, a quiet log and solid-colour surfaces
 * of 300 by 250; the tests store these, load them back and then look at the folder itself to see
 * which files remain. The number of log lines is the measure of how often trouble was reported.
 * The last test needs no folder and reads settings from the environment instead.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/render/sdl/RasterDiskCache.hpp"

namespace {

namespace fs = std::filesystem;

class RasterDiskCacheTest : public ::testing::Test {
protected:
    // The fixture only names this folder. Creating it is left to the cache, since the tests list
    // it right after a store.
    fs::path dir = fs::temp_directory_path() / ("cc-rasters-" + std::to_string(getpid()));
    cc::Log log;

    void SetUp() override { log.setEcho(false); }
    void TearDown() override { fs::remove_all(dir); }

    // The colour is a raw ARGB8888 pixel with alpha in the top byte, so 0x80ff0000 is
    // half-transparent red. SDL_FillRect writes it without blending, and a null rectangle covers
    // the whole surface.
    static cc::SurfacePtr raster(Uint32 colour) {
        cc::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 300, 250, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(s.get(), nullptr, colour);
        return s;
    }
    // Reads the pixel as one 32-bit word, so it compares with a raster() colour only when the
    // surface is ARGB8888.
    static Uint32 firstPixel(SDL_Surface& s) { return static_cast<Uint32*>(s.pixels)[0]; }
};

TEST_F(RasterDiskCacheTest, KeepsARasterPerSvgAndSize) {
    cc::RasterDiskCache cache(dir.string(), log);
    auto red = raster(0x80ff0000);
    cache.store("<svg a/>", 300, 250, *red);
    auto back = cache.load("<svg a/>", 300, 250);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 300);
    // The cache may hand back another pixel format, so the words are comparable only after this
    // conversion. SDL gives the converted copy to the caller, hence the explicit free below.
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
    // Truncating keeps the file names, so the lookup still finds a file and has to reject it by
    // its content.
    for (const auto& entry : fs::directory_iterator(dir))
        std::ofstream(entry.path(), std::ios::trunc) << "junk";
    EXPECT_FALSE(cache.load("<svg/>", 300, 250));

    // A regular file where a parent folder is needed makes creating the subfolder fail whatever
    // rights the user has, even for root.
    const fs::path blocker = dir / "file";
    std::ofstream(blocker) << "not a folder";
    cc::RasterDiskCache unwritable((blocker / "rasters").string(), log);
    unwritable.store("<svg/>", 300, 250, *red);
    unwritable.store("<svg/>", 300, 250, *red);
    // Both caches share this log, so the single line also shows that the junk file above was a
    // silent miss.
    EXPECT_EQ(log.size(), 1u);
}

// The cap holds two rasters: the third removes the one used longest ago,
// where loading counts as a use.
TEST_F(RasterDiskCacheTest, OverItsCapTheLeastRecentlyUsedGoes) {
    // The size of an encoded raster is measured, not assumed. The probe's subfolder is removed
    // again so that it does not count in the sum over dir below.
    std::uintmax_t one = 0;
    {
        cc::RasterDiskCache probe((dir / "probe").string(), log);
        probe.store("<svg probe/>", 300, 250, *raster(0xff000000));
        for (const auto& entry : fs::directory_iterator(dir / "probe")) one = entry.file_size();
        fs::remove_all(dir / "probe");
    }
    ASSERT_GT(one, 0u);
    // Two and a half rasters in whole numbers: with a file of 1000 bytes the cap is 2500, so two
    // files (2000) fit and three (3000) do not. The spare half absorbs small size differences
    // between colours.
    cc::RasterDiskCache cache(dir.string(), log, one * 5 / 2);
    cache.store("<svg a/>", 300, 250, *raster(0xffff0000));
    cache.store("<svg b/>", 300, 250, *raster(0xff00ff00));
    EXPECT_TRUE(cache.load("<svg a/>", 300, 250));
    cache.store("<svg c/>", 300, 250, *raster(0xff0000ff));

    EXPECT_TRUE(cache.load("<svg a/>", 300, 250)) << "used after b";
    EXPECT_FALSE(cache.load("<svg b/>", 300, 250)) << "the least recently used";
    EXPECT_TRUE(cache.load("<svg c/>", 300, 250)) << "the newest";
    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(dir)) total += entry.file_size();
    EXPECT_LE(total, one * 5 / 2);
    EXPECT_EQ(log.size(), 0u);
}

// Files of another format version, including the first uncompressed ones, are
// never read and are removed when this version writes; other files stay.
TEST_F(RasterDiskCacheTest, FilesOfAnotherVersionAreNotReadAndAreRemoved) {
    cc::RasterDiskCache older(dir.string(), log, cc::RasterDiskCache::kDefaultCapBytes,
                              cc::RasterDiskCache::kFormatVersion - 1);
    older.store("<svg a/>", 300, 250, *raster(0xffff0000));
    // Proves that the old file exists and is readable by its own version, so the later miss cannot
    // come from a failed store.
    ASSERT_TRUE(older.load("<svg a/>", 300, 250));
    // The files made by hand cover a name without a version prefix, a name with one, and a name
    // that is not a raster's at all.
    const fs::path firstFormat = dir / "0123456789abcdef-300x250.bmp";
    ASSERT_EQ(SDL_SaveBMP(raster(0xffff0000).get(), firstFormat.c_str()), 0);
    std::ofstream(dir / "v2-0123456789abcdef-300x250.png") << "the PNG format before";
    std::ofstream(dir / "notes.txt") << "the player's own";

    cc::RasterDiskCache cache(dir.string(), log);
    // Checked before the store, so removal on writing cannot be what explains the miss.
    EXPECT_FALSE(cache.load("<svg a/>", 300, 250));
    cache.store("<svg b/>", 300, 250, *raster(0xff00ff00));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order; sorting puts the n of notes.txt before the v
    // of the raster.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "notes.txt");
    EXPECT_EQ(names[1].rfind("v" + std::to_string(cc::RasterDiskCache::kFormatVersion) + "-", 0),
              0u)
        << names[1];
    EXPECT_FALSE(older.load("<svg a/>", 300, 250));
}

TEST(RasterDiskCacheSettings, OffMeansOff) {
    // The environment belongs to the whole process, so the variable is unset again before later
    // tests can see it.
    setenv("CC_RASTER_CACHE", "off", 1);
    EXPECT_EQ(cc::RasterDiskCache::defaultDirectory(), "");
    setenv("CC_RASTER_CACHE", "/somewhere", 1);
    EXPECT_EQ(cc::RasterDiskCache::defaultDirectory(), "/somewhere");
    unsetenv("CC_RASTER_CACHE");
    EXPECT_FALSE(cc::RasterDiskCache().enabled());
}

}  // namespace
