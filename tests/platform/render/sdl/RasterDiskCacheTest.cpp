/*
 * Exercises a disk cache that keeps drawn SVG pictures as files, one for each SVG text and pixel
 * size. Most tests store a surface, change the folder behind the cache's back or build a second
 * cache on it, and then look at what load returns, which files remain and what was logged. A miss
 * is an empty pointer, whatever its cause. The fixture's folder and log are shared by the caches
 * within a test, so the counts of files and log lines depend on both starting empty.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/render/sdl/KeptRaster.hpp"
#include "platform/render/sdl/RasterDiskCache.hpp"

namespace {

namespace fs = std::filesystem;

class RasterDiskCacheTest : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time apart. Tests within one process
    // can share the name because TearDown removes the folder after each.
    fs::path dir = fs::temp_directory_path() / ("cc-rasters-" + std::to_string(getpid()));
    cc::Log log;

    // Stops the echo only; the lines are still recorded, and the tests count them.
    void SetUp() override { log.setEcho(false); }
    void TearDown() override { fs::remove_all(dir); }

    // A 300 x 250 surface of one colour. The value is written as it stands, without blending, so
    // 0x80ff0000 is red at alpha 0x80.
    static cc::SurfacePtr raster(Uint32 colour) {
        cc::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 300, 250, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(s.get(), nullptr, colour);
        return s;
    }
    // Reads four bytes as one number, so the surface must have 32-bit pixels, and be ARGB8888 for
    // the value to compare with those given to raster.
    static Uint32 firstPixel(SDL_Surface& s) { return static_cast<Uint32*>(s.pixels)[0]; }
};

TEST_F(RasterDiskCacheTest, KeepsARasterPerSvgAndSize) {
    cc::RasterDiskCache cache(dir.string(), log);
    auto red = raster(0x80ff0000);
    cache.store("<svg a/>", 300, 250, *red);
    auto back = cache.load("<svg a/>", 300, 250);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 300);
    // The loaded surface may order its channels differently, so it is converted before the number
    // is compared. The conversion makes a new surface that has to be freed here.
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
    // Each temporary stream closes at the end of its statement, so the junk is on disk before load
    // reads it.
    for (const auto& entry : fs::directory_iterator(dir))
        std::ofstream(entry.path(), std::ios::trunc) << "junk";
    EXPECT_FALSE(cache.load("<svg/>", 300, 250));

    // A folder cannot be made below a plain file, whoever runs the test; taking away write
    // permission would not stop root.
    const fs::path blocker = dir / "file";
    std::ofstream(blocker) << "not a folder";
    cc::RasterDiskCache unwritable((blocker / "rasters").string(), log);
    unwritable.store("<svg/>", 300, 250, *red);
    unwritable.store("<svg/>", 300, 250, *red);
    // The log already holds what the junk file caused, so only lines with this text are counted.
    // Both stores go through the same cache object, and the second must stay silent.
    int unwritableLines = 0;
    for (const auto& line : log.lines())
        if (line.text.find("cannot keep rasters in") != std::string::npos) ++unwritableLines;
    EXPECT_EQ(unwritableLines, 1);
}

// A raster whose pixels all differ, so that any damage to the pixels shows.
cc::SurfacePtr gradient() {
    // RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine, which the
    // indices below rely on.
    cc::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 300, 250, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Rows are pitch bytes apart, which can be more than four times the width.
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x * y);
            // Needed to tell columns 256 apart: at x = 0 and x = 256 the first three bytes are
            // equal in every row, but alpha is 128 in one and 184 in the other.
            p[3] = static_cast<std::uint8_t>(128 + x % 100);
        }
    return s;
}

// Brings both surfaces to one format first. Rows are compared one at a time over the width only,
// since the padding after a row may hold anything.
bool samePixels(SDL_Surface& a, SDL_Surface& b) {
    cc::SurfacePtr ca(SDL_ConvertSurfaceFormat(&a, SDL_PIXELFORMAT_RGBA32, 0));
    cc::SurfacePtr cb(SDL_ConvertSurfaceFormat(&b, SDL_PIXELFORMAT_RGBA32, 0));
    if (ca->w != cb->w || ca->h != cb->h) return false;
    for (int y = 0; y < ca->h; ++y)
        if (std::memcmp(static_cast<const std::uint8_t*>(ca->pixels) + y * ca->pitch,
                        static_cast<const std::uint8_t*>(cb->pixels) + y * cb->pitch,
                        static_cast<std::size_t>(ca->w) * 4) != 0)
            return false;
    return true;
}

std::vector<char> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating matters when the damaged copy is shorter: without it the old tail would stay. An
// empty vector leaves a file of zero bytes.
void writeBytes(const fs::path& p, const std::vector<char>& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct DamageCase {
    const char* what;
    std::function<void(std::vector<char>&)> damage;
};

// However a kept file is damaged, it is not drawn: it is removed with one
// line, and the raster stored again reads back whole.
TEST_F(RasterDiskCacheTest, ADamagedFileIsRemovedAndReplaced) {
    // Exclusive-or with a non-zero value is sure to change the byte, whatever it was. Byte 5
    // belongs to the width in the QOI header, so flipping its lowest bit turns 300 into 65836. The
    // trailer follows the QOI data, so dropping its bytes leaves a picture that is complete but
    // carries no trailer.
    const std::vector<DamageCase> cases = {
        {"cut in half", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        {"cut by one byte", [](std::vector<char>& b) { b.pop_back(); }},
        {"a flipped byte in the pixels", [](std::vector<char>& b) { b[b.size() / 2] ^= 0x10; }},
        {"a flipped byte in the header", [](std::vector<char>& b) { b[5] ^= 0x01; }},
        {"an empty file", [](std::vector<char>& b) { b.clear(); }},
        {"a wrong trailer", [](std::vector<char>& b) { b[b.size() - 1] ^= 0x80; }},
        {"a bare QOI file, as the version before wrote",
         [](std::vector<char>& b) { b.resize(b.size() - cc::kKeptRasterTrailerBytes); }},
        {"a byte more", [](std::vector<char>& b) { b.push_back(0); }},
    };
    const cc::SurfacePtr picture = gradient();
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Folder, log and cache are all new for each case, so the counts below belong to that case
        // alone.
        fs::remove_all(dir);
        log.clear();
        cc::RasterDiskCache cache(dir.string(), log);
        cache.store("<svg g/>", 300, 250, *picture);
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
        // A finished store leaves the raster and nothing beside it. The check also guards files[0]
        // below.
        ASSERT_EQ(files.size(), 1u);
        std::vector<char> bytes = bytesOf(files[0]);
        c.damage(bytes);
        writeBytes(files[0], bytes);

        EXPECT_FALSE(cache.load("<svg g/>", 300, 250));
        EXPECT_FALSE(fs::exists(files[0])) << "removed";
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log.lines().back().text.find("is damaged"), std::string::npos)
            << log.lines().back().text;
        // The same cache object has to recover after the damage. The log staying at one line shows
        // that neither this store nor the load complained.
        cache.store("<svg g/>", 300, 250, *picture);
        const cc::SurfacePtr back = cache.load("<svg g/>", 300, 250);
        ASSERT_TRUE(back);
        EXPECT_TRUE(samePixels(*back, *picture));
        EXPECT_EQ(log.size(), 1u);
    }
}

// A full disk mid-write (here a file size limit) leaves no part file; a part
// file a stopped run left long ago is removed at the start of the next, a
// young one, which another run may be writing, stays.
TEST_F(RasterDiskCacheTest, PartFilesOfFailedWritesAndStoppedRunsDoNotStay) {
    const cc::SurfacePtr picture = gradient();
    {
        struct rlimit before {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        // Going over the file size limit raises SIGXFSZ, which would end the test program.
        // Ignored, it lets the write fail with an error that the cache can handle.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = before;
        // Only the soft limit is lowered, so it can be raised again without privileges. The raw
        // pixels are 300 x 250 x 4 = 300000 bytes, far above 4096.
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        cc::RasterDiskCache cache(dir.string(), log);
        cache.store("<svg g/>", 300, 250, *picture);
        // The limit is lifted before anything is checked, so that it cannot cut short the test
        // program's own output.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        // is_empty throws if the folder does not exist, so this also shows that the store got as
        // far as making it.
        EXPECT_TRUE(fs::is_empty(dir)) << "no part file left";
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log.lines().back().text.find("cannot keep rasters"), std::string::npos);
    }
    // Both names carry the current version, so age is the only thing that tells the two files
    // apart.
    const std::string name = "v" + std::to_string(cc::RasterDiskCache::kFormatVersion) +
                             "-0123456789abcdef-300x250.qoi.part";
    const fs::path young = dir / name;
    std::ofstream(young) << "being written";
    const fs::path old = dir / ("v" + std::to_string(cc::RasterDiskCache::kFormatVersion) +
                                "-fedcba9876543210-300x250.qoi.part");
    std::ofstream(old) << "left by a run that stopped";
    // Sets the file's time back an hour instead of waiting; the young one keeps the time it was
    // just written.
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(1));
    cc::RasterDiskCache cache(dir.string(), log);
    // The load is a plain miss, but it is the new cache's first use, and the clearing must be done
    // by the time it returns.
    EXPECT_FALSE(cache.load("<svg other/>", 300, 250));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(young));
}

// The cap holds two rasters: the third removes the one used longest ago,
// where loading counts as a use.
TEST_F(RasterDiskCacheTest, OverItsCapTheLeastRecentlyUsedGoes) {
    std::uintmax_t one = 0;
    {
        // Measures what one stored raster takes on disk, in a folder of its own that is gone
        // before the capped cache starts.
        cc::RasterDiskCache probe((dir / "probe").string(), log);
        probe.store("<svg probe/>", 300, 250, *raster(0xff000000));
        for (const auto& entry : fs::directory_iterator(dir / "probe")) one = entry.file_size();
        fs::remove_all(dir / "probe");
    }
    ASSERT_GT(one, 0u);
    // Two and a half files: if one took 1000 bytes the cap would be 2500, so two fit and three do
    // not. The half leaves room for colours that compress to slightly different sizes.
    cc::RasterDiskCache cache(dir.string(), log, one * 5 / 2);
    cache.store("<svg a/>", 300, 250, *raster(0xffff0000));
    cache.store("<svg b/>", 300, 250, *raster(0xff00ff00));
    // This load is what decides the test: without it a would be the oldest and would go instead of
    // b.
    EXPECT_TRUE(cache.load("<svg a/>", 300, 250));
    cache.store("<svg c/>", 300, 250, *raster(0xff0000ff));

    EXPECT_TRUE(cache.load("<svg a/>", 300, 250)) << "used after b";
    EXPECT_FALSE(cache.load("<svg b/>", 300, 250)) << "the least recently used";
    EXPECT_TRUE(cache.load("<svg c/>", 300, 250)) << "the newest";
    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(dir)) total += entry.file_size();
    EXPECT_LE(total, one * 5 / 2);
    // Removing files to stay under the cap is normal work and is not logged.
    EXPECT_EQ(log.size(), 0u);
}

// Files of another format version, including the first uncompressed ones, are
// never read and are removed when this version writes; other files stay.
TEST_F(RasterDiskCacheTest, FilesOfAnotherVersionAreNotReadAndAreRemoved) {
    // The default cap is passed only to reach the version argument after it.
    cc::RasterDiskCache older(dir.string(), log, cc::RasterDiskCache::kDefaultCapBytes,
                              cc::RasterDiskCache::kFormatVersion - 1);
    older.store("<svg a/>", 300, 250, *raster(0xffff0000));
    // Shows that the file is sound for its own version, so the miss further down can only come
    // from the version.
    ASSERT_TRUE(older.load("<svg a/>", 300, 250));
    const fs::path firstFormat = dir / "0123456789abcdef-300x250.bmp";
    ASSERT_EQ(SDL_SaveBMP(raster(0xffff0000).get(), firstFormat.c_str()), 0);
    std::ofstream(dir / "v2-0123456789abcdef-300x250.png") << "the PNG format before";
    std::ofstream(dir / "notes.txt") << "the player's own";

    cc::RasterDiskCache cache(dir.string(), log);
    EXPECT_FALSE(cache.load("<svg a/>", 300, 250));
    // Storing a different picture still clears the old files, so the clearing does not depend on
    // writing the same key.
    cache.store("<svg b/>", 300, 250, *raster(0xff00ff00));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // A folder is listed in no fixed order, so the names are sorted before they are compared by
    // position.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "notes.txt");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the name begins with the current version.
    EXPECT_EQ(names[1].rfind("v" + std::to_string(cc::RasterDiskCache::kFormatVersion) + "-", 0),
              0u)
        << names[1];
    // The older cache object is still alive, but its file is gone from the disk, and it must
    // report a miss.
    EXPECT_FALSE(older.load("<svg a/>", 300, 250));
}

// The variable is changed between calls, so defaultDirectory has to read it each time. The last
// line shows that a cache built without a folder is off even when the variable is not set.
TEST(RasterDiskCacheSettings, OffMeansOff) {
    setenv("CC_RASTER_CACHE", "off", 1);
    EXPECT_EQ(cc::RasterDiskCache::defaultDirectory(), "");
    setenv("CC_RASTER_CACHE", "/somewhere", 1);
    EXPECT_EQ(cc::RasterDiskCache::defaultDirectory(), "/somewhere");
    unsetenv("CC_RASTER_CACHE");
    EXPECT_FALSE(cc::RasterDiskCache().enabled());
}

}  // namespace
