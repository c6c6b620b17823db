#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/core/SceneManager.hpp"
#include "platform/render/SvgFile.hpp"
#include "platform/render/ui/Canvas.hpp"
#include "platform/render/ui/Image.hpp"
#include "tests/platform/render/sdl/DrawTestKit.hpp"

namespace cc::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// Two tiles at the same x and y, told apart by sorting order, then by z, then by place in the
// hierarchy. A smaller z is nearer to the camera.
struct SortCase {
    const char* what;
    int redOrder;
    float redZ;
    int blueOrder;
    float blueZ;
    bool redFirstInHierarchy;
    bool redOnTop;
};

class SortOrderTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortOrderTest, TopSpriteWhereTwoOverlap) {
    const SortCase& c = GetParam();
    DrawFixture f;
    auto make = [&](bool red) {
        auto& r = f.sprite(red ? "Red" : "Blue", "tile", {0, 0, red ? c.redZ : c.blueZ});
        r.sortingOrder = red ? c.redOrder : c.blueOrder;
        r.color = red ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
    };
    // Creation order is hierarchy order: with redFirstInHierarchy set, red is made first and blue
    // second, so blue wins a tie.
    make(c.redFirstInHierarchy);
    make(!c.redFirstInHierarchy);
    f.draw();
    EXPECT_TRUE(near(f.at({0, 0}), c.redOnTop ? kRed : kBlue)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, SortOrderTest,
    ::testing::Values(SortCase{"higher order above", 1, 0, 0, 0, false, true},
                      SortCase{"order beats nearer z", 0, -5, 1, 0, true, false},
                      SortCase{"nearer z above at equal order", 0, -1, 0, 0, true, true},
                      SortCase{"farther z below even when later", 0, 2, 0, 0, false, false},
                      SortCase{"ties: later in hierarchy above", 0, 0, 0, 0, true, false},
                      SortCase{"ties: later in hierarchy above (red)", 0, 0, 0, 0, false, true}));

struct MirrorCase {
    float scaleX;
    bool flipX;
    // The colour expected on the left half; the right half must show the other one.
    Rgba left;
};

class MirrorTest : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(MirrorTest, NegativeScaleAndFlipMirror) {
    const MirrorCase& c = GetParam();
    DrawFixture f;
    auto& r = f.sprite("Halves", "halves", {0, 0, 0});
    // The flip and the sign of the scale are set independently, so that the cases can show two
    // mirrorings cancelling out.
    r.flipX = c.flipX;
    r.object().setLocalScale({c.scaleX, 1, 1});
    f.draw();
    // The sprite is 2 x 1 units (times |scale|): sample half a unit either side.
    const float quarter = 0.5f * std::fabs(c.scaleX);
    EXPECT_TRUE(near(f.at({-quarter, 0}), c.left));
    EXPECT_TRUE(near(f.at({quarter, 0}), c.left.r ? kBlue : kRed));
}

INSTANTIATE_TEST_SUITE_P(Sprites, MirrorTest,
                         ::testing::Values(MirrorCase{1, false, kRed}, MirrorCase{-1, false, kBlue},
                                           MirrorCase{1, true, kBlue}, MirrorCase{-1, true, kRed},
                                           MirrorCase{-2, false, kBlue}));

TEST(SpriteDrawing, RotationTurnsCounterClockwise) {
    DrawFixture f;
    auto& r = f.sprite("Halves", "halves", {0, 0, 0});
    // Degrees, with positive angles turning counter-clockwise.
    r.object().setRotation(90);
    f.draw();
    // Turned a quarter counter-clockwise, the red (left) half points down.
    EXPECT_TRUE(near(f.at({0, -0.5f}), kRed));
    EXPECT_TRUE(near(f.at({0, 0.5f}), kBlue));
}

TEST(SpriteDrawing, TintAndAlphaMultiply) {
    DrawFixture f;
    auto& r = f.sprite("Tile", "tile", {0, 0, 0});
    r.color = {1, 0.5f, 0, 0.5f};
    f.draw();
    const Rgba bg = toRgba(f.camera->background);
    // Half the tinted white tile over half the background. Red is (255 + 245) / 2 = 250; blue is
    // tinted to nothing, which leaves 204 / 2 = 102.
    const Rgba expected{(255 + bg.r) / 2, (128 + bg.g) / 2, bg.b / 2, 255};
    EXPECT_TRUE(near(f.at({0, 0}), expected, 4));
}

TEST(SpriteDrawing, InactiveDisabledAndEmptyAreNotDrawn) {
    DrawFixture f;
    f.sprite("Inactive", "tile", {-4, 0, 0}).object().setActive(false);
    f.sprite("Disabled", "tile", {0, 0, 0}).setEnabled(false);
    // An empty sprite name means nothing to draw, not a missing picture, so it must not log an
    // error either.
    f.sprite("Empty", "", {4, 0, 0});
    f.draw();
    const Rgba bg = toRgba(f.camera->background);
    for (float x : {-4.0f, 0.0f, 4.0f}) EXPECT_TRUE(near(f.at({x, 0}), bg, 2)) << x;
    EXPECT_EQ(f.engine.log().errorCount(), 0u);
}

// A picture over the whole view hides the camera's background only when it
// has no see-through pixel: the cookie's corners still show it.
TEST(SpriteDrawing, TheBackgroundShowsThroughAnyPictureThatIsNotOpaque) {
    for (const char* name : {"tile", "cookie"}) {
        SCOPED_TRACE(name);
        DrawFixture f;
        f.sprite("Cover", name, {0, 0, 0})
            .object()
            .setLocalScale({16, 16, 1});  // 16 units: wider than the view
        // The cover spans 640 x 640 pixels around the centre of a 600 x 400 screen. Pixel (2, 2)
        // is about 358 pixels from that centre, beyond the cover's half width of 320, so a round
        // picture leaves it see-through while a square one covers it.
        const SDL_Surface& s = f.draw();
        const Rgba corner = pixelAt(s, 2, 2);
        const bool opaque = std::string(name) == "tile";
        EXPECT_TRUE(near(corner, opaque ? Rgba{255, 255, 255, 255} : toRgba(f.camera->background)))
            << corner.r << "," << corner.g << "," << corner.b;
    }
}

// Only a picture without a see-through pixel, drawn upright at full alpha,
// skips blending; the frame looks the same either way.
struct BlendCase {
    const char* what;
    const char* sprite;
    Color tint;
    float angle;
    Vec3 sample;  // from the sprite's centre, in world units
    Rgba seen;    // over the red below
    bool blended;
};

class BlendTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendTest, OpaquePicturesReplaceWhatIsBelow) {
    const BlendCase& c = GetParam();
    DrawFixture f;
    auto& below = f.sprite("Below", "tile", {0, 0, 0});
    below.color = {1, 0, 0, 1};
    below.object().setLocalScale({4, 4, 1});
    auto& r = f.sprite("Above", c.sprite, {0, 0, -1});
    r.color = c.tint;
    r.object().setLocalScale({2, 2, 1});
    r.object().setRotation(c.angle);
    f.draw();
    EXPECT_TRUE(near(f.at(c.sample), c.seen, 4))
        << f.at(c.sample).r << "," << f.at(c.sample).g << "," << f.at(c.sample).b;
    // The raster it drew with: 2 units at 40 pixels a unit.
    const TextureRef t =
        f.canvas.drawer()->textures().sprite(kGoldenDir + "/sprites", c.sprite, 80, 80, 1);
    ASSERT_NE(t.texture, nullptr);
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    SDL_GetTextureBlendMode(t.texture, &mode);
    EXPECT_EQ(mode, c.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, BlendTest,
    ::testing::Values(
        BlendCase{"opaque", "tile", {1, 1, 1, 1}, 0, {0, 0, 0}, {255, 255, 255}, false},
        BlendCase{"opaque, coloured", "tile", {1, 0.5f, 0, 1}, 0, {0, 0, 0}, {255, 128, 0}, false},
        BlendCase{
            "opaque, half alpha", "tile", {1, 1, 1, 0.5f}, 0, {0, 0, 0}, {255, 128, 128}, true},
        // The turned square's corners leave the red at the corners of its box.
        BlendCase{"opaque, turned", "tile", {1, 1, 1, 1}, 45, {0.9f, 0.9f, 0}, {255, 0, 0}, true},
        BlendCase{"half-transparent", "glass", {1, 1, 1, 1}, 0, {0, 0, 0}, {128, 0, 128}, true},
        // One column of the raster is only partly covered.
        BlendCase{
            "an antialiased edge", "soft-edge", {1, 1, 1, 1}, 0, {0, 0, 0}, {0, 0, 255}, true}));

// A 3:2 background drawn 61 pixels wide is rasterised at 61 x 41, whose
// height its aspect misses by a third of a pixel: it must still cover every
// pixel, or no full-window background would ever skip blending.
TEST(SpriteDrawing, AnOpaquePictureAFractionOffItsAspectStaysOpaque) {
    DrawFixture f;
    f.sprite("Wall", "wall", {0, 0, 0}).object().setLocalScale({61.0f / 60, 61.0f / 60, 1});
    f.draw();
    const TextureRef t =
        f.canvas.drawer()->textures().sprite(kGoldenDir + "/sprites", "wall", 61, 41, 1.5f);
    ASSERT_NE(t.texture, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(t.texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 61);
    EXPECT_EQ(h, 41);
    EXPECT_TRUE(t.opaque);
    EXPECT_EQ(f.canvas.drawer()->textureStats().rasterisations, 1u);
}

TEST(SpriteDrawing, AnInvisibleSpriteOrImageIsNeitherDrawnNorRasterised) {
    DrawFixture f;
    f.sprite("Clear", "tile", {0, 0, 0}).color.a = 0;
    GameObject& root = f.engine.graph().create("Canvas");
    root.add<Canvas>();
    auto& tapArea = f.engine.graph().create("TapArea", &root).add<Image>();
    tapArea.sprite.name = "halves";
    tapArea.size = {1000, 500};
    // Zero alpha hides the image although it names a sprite and has a size, as an invisible area
    // for taps would.
    tapArea.color.a = 0;
    auto& plain = f.engine.graph().create("PlainTapArea", &root).add<Image>();
    plain.size = {1000, 500};
    plain.color = {1, 0, 0, 0};
    const SDL_Surface& s = f.draw();
    // The centre of the screen, where the sprite and both images overlap.
    EXPECT_TRUE(near(pixelAt(s, 300, 200), toRgba(f.camera->background)));
    // Pixels alone could not tell a skipped picture from one drawn with zero alpha; the counter
    // shows that no raster was made for it.
    EXPECT_EQ(f.canvas.drawer()->textureStats().rasterisations, 0u);
}

// The placeholder is magenta and white: count the magenta in the sprite's square.
int magentaPixels(DrawFixture& f, Vec3 centre) {
    // Samples every 0.05 units, which is 2 pixels at 40 pixels a unit, over a square 0.8 units
    // wide. That makes close to 290 points, so the callers' threshold of 20 asks for a small share
    // of them.
    int n = 0;
    for (float dx = -0.4f; dx <= 0.4f; dx += 0.05f)
        for (float dy = -0.4f; dy <= 0.4f; dy += 0.05f) {
            const Rgba p = f.at({centre.x + dx, centre.y + dy});
            if (p.r > 200 && p.g < 80 && p.b > 150) ++n;
        }
    return n;
}

TEST(SpriteDrawing, MissingAndBrokenSpritesDrawPlaceholderAndLogOnce) {
    DrawFixture f;
    f.sprite("Ghost", "no-such-sprite", {-3, 0, 0});
    f.sprite("Ghost Twin", "no-such-sprite", {0, 0, 0});
    f.sprite("Torn", "broken", {3, 0, 0});
    // Several frames, so that an error logged once a frame would raise the count.
    for (int i = 0; i < 3; ++i) f.draw();
    EXPECT_GT(magentaPixels(f, {-3, 0, 0}), 20);
    EXPECT_GT(magentaPixels(f, {0, 0, 0}), 20);
    EXPECT_GT(magentaPixels(f, {3, 0, 0}), 20);
    // One error for each picture, not for each sprite: the two ghosts share the first and the torn
    // sprite has the second.
    EXPECT_EQ(f.engine.log().errorCount(), 2u);
    int missing = 0;
    for (const auto& line : f.engine.log().lines())
        if (line.error && line.text.find("\"no-such-sprite\"") != std::string::npos) ++missing;
    EXPECT_EQ(missing, 1);
}

// A file cut off part way would rasterise to whatever was parsed, often
// nothing at all: it is shown as broken, once.
TEST(SpriteDrawing, ACutOffSpriteDrawsThePlaceholderAndLogsOnce) {
    DrawFixture f;
    f.sprite("Half", "cut-off", {0, 0, 0});
    for (int i = 0; i < 3; ++i) f.draw();
    EXPECT_GT(magentaPixels(f, {0, 0, 0}), 20);
    // Stops the test when the log is empty, since the next line reads its last entry.
    ASSERT_EQ(f.engine.log().errorCount(), 1u);
    EXPECT_NE(f.engine.log().lines().back().text.find("ends before its </svg>"), std::string::npos);
}

// What a broken installation or a hostile file can put where a sprite should
// be: each is the placeholder and one line naming the file, refused before
// anything is rasterised (a sprite over the budget would stall the frame).
struct UnusableSpriteCase {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* logged;
};

TEST(SpriteDrawing, UnusableSpriteFilesDrawThePlaceholderAndLogOnce) {
    namespace fs = std::filesystem;
    auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
    auto svg = [](const std::string& body) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">" + body +
               "</svg>";
    };
    auto segments = [](int n) {
        std::string d = "M0 0";
        for (int i = 0; i < n; ++i)
            d += " L" + std::to_string(i * 37 % 100) + " " + std::to_string(i * 61 % 100);
        return "<path d=\"" + d + "\" fill=\"red\"/>";
    };
    const std::vector<UnusableSpriteCase> cases = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is not a file"},
        {"a loop of links",
         [](const fs::path& p) {
             fs::create_symlink(p.filename().string() + ".other", p);
             fs::create_symlink(p.filename(), p.string() + ".other");
         },
         "cannot look at"},
        {"a fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "is not a file"},
        {"over the bytes",
         [&](const fs::path& p) {
             write(p, svg("<!--" + std::string(SvgBudget::kMaxBytes, ' ') + "-->"));
         },
         "bytes, more than the 262144 a sprite may have"},
        {"over the elements",
         [&](const fs::path& p) {
             std::string body;
             for (std::size_t i = 0; i <= SvgBudget::kMaxElements; ++i) body += "<g/>";
             write(p, svg(body));
         },
         "elements, more than the 2000 a sprite may have"},
        {"a path over the numbers", [&](const fs::path& p) { write(p, svg(segments(6000))); },
         "numbers, more than the 10000 a sprite may have"},
    };
    const fs::path dir =
        fs::temp_directory_path() / ("cc-unusable-sprites-" + std::to_string(getpid()));
    for (const UnusableSpriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(dir / "bad.svg");
        DrawFixture f;
        f.engine.render().sprites().setDirectory(dir.string());
        f.sprite("Bad", "bad", {0, 0, 0});
        for (int i = 0; i < 3; ++i) f.draw();
        EXPECT_GT(magentaPixels(f, {0, 0, 0}), 20);
        ASSERT_EQ(f.engine.log().errorCount(), 1u);
        const std::string line = f.engine.log().lines().back().text;
        EXPECT_NE(line.find(c.logged), std::string::npos) << line;
        EXPECT_NE(line.find((dir / "bad.svg").string()), std::string::npos) << line;
        EXPECT_EQ(f.canvas.drawer()->textureStats().rasterisations, 0u);
    }
    fs::remove_all(dir);
}

TEST(SpriteDrawing, ScalingTweenReusesRasterUntilSizeSettles) {
    DrawFixture f;
    auto& r = f.sprite("Cookie", "cookie", {0, 0, 0});
    // Reads the running total, so each check below counts the rasters made since the start of the
    // test.
    auto rasters = [&] { return f.canvas.drawer()->textureStats().rasterisations; };
    f.draw();
    ASSERT_EQ(rasters(), 1u);
    // The size changes with each frame and ends at 1.4 times the rastered one, below the 1.5
    // limit, so the first raster is stretched.
    for (float s : {1.05f, 1.1f, 1.2f, 1.3f, 1.4f}) {
        r.object().setLocalScale({s, s, 1});
        f.draw();
    }
    EXPECT_EQ(rasters(), 1u) << "a tween within 1.5x keeps the raster";
    // The scale stays at 1.4 here, long enough to count as settled.
    for (int i = 0; i < TextureCache::kSettleFrames; ++i) f.draw();
    EXPECT_EQ(rasters(), 2u) << "a size that holds gets an exact raster";
    // 3 / 1.4 is about 2.1 times the latest raster, so waiting for the size to settle would show a
    // visibly coarse picture.
    r.object().setLocalScale({3, 3, 1});
    f.draw();
    EXPECT_EQ(rasters(), 3u) << "far beyond 1.5x rasterises at once";
}

TEST(SpriteDrawing, BudgetEvictsLeastRecentlyUsed) {
    DrawFixture f;
    f.draw();
    auto& cache = f.canvas.drawer()->textures();
    // A 100 x 100 unit sprite is 40 000 bytes at this screen's 40 pixels a unit... times 2.5.
    cache.setBudget(120000);
    auto& r = f.sprite("Thing", "tile", {0, 0, 0});
    // The tile becomes 2.5 * 40 = 100 pixels square, or 100 * 100 * 4 = 40000 bytes. The budget
    // has room for three rasters of that size, so five pictures cannot all stay.
    r.object().setLocalScale({2.5f, 2.5f, 1});
    const char* names[] = {"tile", "cookie", "cupboard", "arrow", "halves"};
    for (const char* n : names) {
        // One sprite changes its picture, so earlier pictures are no longer in use and may be
        // evicted. The budget must hold after every frame, not just at the end.
        r.sprite.name = n;
        f.draw();
        EXPECT_LE(cache.stats().bytes, 120000u) << n;
    }
    // Fewer textures than names drawn: something was evicted, and doing so logged no error.
    EXPECT_LT(cache.stats().count, 5u);
    EXPECT_EQ(f.engine.log().errorCount(), 0u);
}

// A scene left behind leaves no pictures: after the next scene's first
// frame the cache holds the rasters its active objects name (the persistent
// ones too) and what is wanted for the scene after it, and nothing else.
TEST(SpriteDrawing, ASceneLeftFreesItsPicturesOnceTheNextOneShows) {
    DrawFixture f;
    f.camera->object().markPersistent();
    f.engine.scenes().loadEmpty("Before");
    for (const char* name : {"tile", "cookie", "cupboard", "glass"})
        f.sprite(name, name, {0, 0, 0});
    auto& kept = f.sprite("Kept", "arrow", {3, 0, 0});
    kept.object().markPersistent();
    f.draw();
    const TextureCache& cache = f.canvas.drawer()->textures();
    ASSERT_EQ(cache.stats().count, 5u);
    const std::size_t before = cache.stats().bytes;

    kept.color.a = 0;  // not drawn, still there
    f.engine.scenes().loadEmpty("After");
    f.sprite("Halves", "halves", {0, 0, 0});
    f.sprite("Hidden", "cupboard", {-3, 0, 0}).object().setActive(false);
    f.engine.render().wantedSprites().push_back({"glass", {1, 1}, {}});
    f.draw();
    // halves (2 x 1 units), the persistent arrow and the glass wanted next.
    EXPECT_EQ(cache.stats().count, 3u);
    EXPECT_LT(cache.stats().bytes, before);
    const std::uint64_t rasterised = cache.stats().rasterisations;
    kept.color.a = 1;
    f.sprite("Glass", "glass", {0, 3, 0});
    for (int i = 0; i < 3; ++i) f.draw();
    EXPECT_EQ(cache.stats().rasterisations, rasterised) << "what stayed is not made again";
    EXPECT_EQ(f.engine.log().errorCount(), 0u);
}

// A size a sprite has left goes once it has stood unused for a while; one
// sprite drawn at two sizes keeps both.
TEST(SpriteDrawing, ASizeLeftForAWhileIsFreed) {
    DrawFixture f;
    auto& grown = f.sprite("Grown", "cookie", {-3, 0, 0});
    f.sprite("Small", "tile", {3, 0, 0});
    auto& big = f.sprite("Big", "tile", {3, 0, 0});
    big.object().setLocalScale({3, 3, 1});
    f.draw();
    grown.object().setLocalScale({3, 3, 1});
    const TextureCache& cache = f.canvas.drawer()->textures();
    for (std::uint64_t i = 0; i < TextureCache::kUnusedSizeFrames + TextureCache::kSweepFrames; ++i)
        f.draw();
    EXPECT_EQ(cache.stats().count, 3u) << "the cookie's first size went; the tile keeps two";
    // 120 x 120 for the cookie and the big tile, 40 x 40 for the small one.
    EXPECT_EQ(cache.stats().bytes, (2 * 120 * 120 + 40 * 40) * 4u);
}

// A sprite drawn wider than the largest texture side keeps its shape in
// the raster: 4800 x 2400 pixels asked, 4096 x 2048 made.
TEST(SpriteDrawing, ARasterPastTheLargestSideKeepsItsAspect) {
    DrawFixture f;
    f.sprite("Wide", "halves", {0, 0, 0}).object().setLocalScale({60, 60, 1});
    f.draw();
    const TextureCache& cache = f.canvas.drawer()->textures();
    ASSERT_EQ(cache.stats().count, 1u);
    EXPECT_EQ(cache.stats().bytes,
              std::size_t{TextureCache::kMaxSide} * (TextureCache::kMaxSide / 2) * 4);
    EXPECT_EQ(f.engine.log().errorCount(), 0u);
}

struct WholeScreenCase {
    Vec2 screen;
    Vec2 edge;  // a point beyond the camera's design area, at the screen's edge
};

class WholeScreenTest : public ::testing::TestWithParam<WholeScreenCase> {};

// No bars: the world beside or above the design area is drawn too, and where
// no sprite lies the camera's background shows.
TEST_P(WholeScreenTest, TheWorldFillsTheScreenBeyondTheDesignArea) {
    const WholeScreenCase& c = GetParam();
    DrawFixture f(c.screen);
    const Rgba background = toRgba(f.camera->background);
    const auto edge = [&](const SDL_Surface& s) {
        return pixelAt(s, static_cast<int>(c.edge.x), static_cast<int>(c.edge.y));
    };
    EXPECT_TRUE(near(edge(f.draw()), background, 3));

    auto& big = f.sprite("Wall", "tile", {0, 0, 0});
    big.object().setLocalScale({40, 40, 1});
    big.color = {0, 0.6f, 0, 1};
    const Rgba wall = edge(f.draw());
    EXPECT_TRUE(near(wall, {0, 153, 0, 255}, 3)) << wall.r << "," << wall.g << "," << wall.b;
}

INSTANTIATE_TEST_SUITE_P(Screens, WholeScreenTest,
                         ::testing::Values(WholeScreenCase{{1000, 400}, {2, 200}},
                                           WholeScreenCase{{1000, 400}, {997, 2}},
                                           WholeScreenCase{{600, 800}, {300, 2}},
                                           WholeScreenCase{{600, 800}, {2, 797}}));

// The flags say whether the middle of the red left half and of the blue right half are visible at
// this fill.
struct FillCase {
    float fill;
    bool redShown;
    bool blueShown;
};

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, FillShowsTheLeftPartOfTheTexture) {
    const FillCase& c = GetParam();
    DrawFixture f;  // 600 x 400: 0.4 pixels a canvas unit
    GameObject& root = f.engine.graph().create("Canvas");
    root.add<Canvas>();
    GameObject& bar = f.engine.graph().create("Bar", &root);
    auto& image = bar.add<Image>();
    image.sprite.name = "halves";
    image.size = {1000, 500};  // 400 x 200 pixels, centred at (300, 200)
    image.fillAmount = c.fill;
    const SDL_Surface& s = f.draw();
    const Rgba bg = toRgba(f.camera->background);
    // The image spans x = 100 to 500, so these are the middles of its halves. A fill of 0.5 ends
    // at x = 300, between them.
    const Rgba quarter = pixelAt(s, 200, 200), threeQuarters = pixelAt(s, 400, 200);
    EXPECT_TRUE(near(quarter, c.redShown ? kRed : bg));
    EXPECT_TRUE(near(threeQuarters, c.blueShown ? kBlue : bg));
    // Not squeezed: the red half ends at the rectangle's middle.
    if (c.redShown) {
        // Four pixels short of the seam at x = 300. If a fill of 0.5 squeezed the whole texture
        // into the visible part, the seam would move to x = 200 and this pixel would be blue.
        EXPECT_TRUE(near(pixelAt(s, 296, 200), kRed));
    }
}

// A fill above 1 shows the same as a full one.
INSTANTIATE_TEST_SUITE_P(Ui, ImageFillTest,
                         ::testing::Values(FillCase{1, true, true}, FillCase{0.5f, true, false},
                                           FillCase{0, false, false}, FillCase{1.5f, true, true}));

TEST(OverlayDrawing, SolidTextureTintedAndAboveTheWorld) {
    DrawFixture f;
    f.sprite("Tile", "tile", {0, 0, 0});
    f.draw();
    // The overlay colour multiplies the texture, so opaque black becomes half-transparent black,
    // and white below it turns to about 128.
    f.engine.render().overlay().setColor({1, 1, 1, 0.5f});
    f.engine.render().overlay().drawTexture({0, 0, 600, 400}, OverlayTexture::solid({0, 0, 0, 1}));
    f.draw();
    EXPECT_TRUE(near(f.at({0, 0}), {128, 128, 128, 255}, 3));
}

TEST(TopLayer, DrawnLastAndAFailingViewIsLogged) {
    DrawFixture f;
    f.draw();
    FrameDrawer& drawer = *f.canvas.drawer();
    // Clears the whole target to green, so anything drawn after it, such as the red overlay queued
    // below, would show in the sampled pixel.
    drawer.addTopLayer([](SDL_Renderer& r) {
        SDL_SetRenderDrawColor(&r, 0, 200, 0, 255);
        SDL_RenderClear(&r);
    });
    // The exception must stay inside the frame: it is logged, and the green layer added before it
    // remains visible.
    const int broken = drawer.addTopLayer([](SDL_Renderer&) { throw std::runtime_error("no ad"); });
    f.engine.render().overlay().drawTexture({0, 0, 600, 400}, OverlayTexture::solid({1, 0, 0, 1}));
    const SDL_Surface& s = f.draw();
    EXPECT_TRUE(near(pixelAt(s, 300, 200), {0, 200, 0, 255}, 2));
    EXPECT_EQ(f.engine.log().errorCount(), 1u);
    drawer.removeTopLayer(broken);
    f.draw();
    // Still one error after another frame, so the removed layer was not called again.
    EXPECT_EQ(f.engine.log().errorCount(), 1u);
}

TEST(Screenshot, WritesThePngAtScreenSizeAndReportsABadPath) {
    DrawFixture f({320, 200});
    f.sprite("Cookie", "cookie", {0, 0, 0});
    const auto path = std::filesystem::temp_directory_path() / "cc-screenshot-test.png";
    EXPECT_EQ(f.canvas.saveScreenshot(path.string()), "");
    // Read back from disk, so that the size checked is the file's and not the surface's.
    SurfacePtr png(IMG_Load(path.string().c_str()));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 320);
    EXPECT_EQ(png->h, 200);
    std::filesystem::remove(path);
    // A failure comes back as a non-empty message, an empty string means success.
    EXPECT_NE(f.canvas.saveScreenshot("/no/such/dir/x.png"), "");
    EXPECT_NE(saveScreenshot(f.engine.core(), ""), "");
    f.engine.app().setScreenSize({0, 0});
    EXPECT_NE(f.canvas.saveScreenshot(path.string()), "") << "a zero screen is an error";
}

}  // namespace
}  // namespace cc::test
