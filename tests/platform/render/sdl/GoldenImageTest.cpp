/*
 * Renders one busy scene and compares it pixel by pixel with a stored picture, which catches
 * changes in transforms, order or tint that single samples could miss. The scene is built first,
 * then rendered and compared in one helper, which tolerates small channel differences and a small
 * share of differing pixels. On failure the frame and a picture of the differences are written to
 * the temporary directory. An environment variable makes the helper store the frame as the new
 * reference instead.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/ParticleEffect.hpp"
#include "platform/render/ui/Canvas.hpp"
#include "platform/render/ui/Image.hpp"
#include "platform/render/ui/Text.hpp"
#include "tests/platform/render/sdl/DrawTestKit.hpp"

namespace cc::test {
namespace {

// Anti-aliased edges and font hinting may move a little between library
// builds; a wrong transform, order or tint moves far more.
constexpr int kChannelTolerance = 24;
// For a 600 x 400 frame this allows 960 of 240000 pixels; one more fails.
constexpr double kMaxDifferingFraction = 0.004;

struct Comparison {
    long differing = 0;
    long total = 0;
    SurfacePtr diff;
};

// Walks the actual picture's size and reads the expected one at the same places, so the caller
// must have checked that the sizes match. Both need four bytes a pixel.
Comparison compare(SDL_Surface& actual, SDL_Surface& expected) {
    Comparison c;
    c.total = static_cast<long>(actual.w) * actual.h;
    c.diff.reset(SDL_CreateRGBSurfaceWithFormat(0, actual.w, actual.h, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < actual.h; ++y)
        for (int x = 0; x < actual.w; ++x) {
            const Rgba a = pixelAt(actual, x, y), e = pixelAt(expected, x, y);
            // Alpha takes no part in the comparison.
            const bool same = near(a, e, kChannelTolerance);
            if (!same) ++c.differing;
            // Differences in red over a faded copy of the expected picture.
            const Uint32 shown =
                same ? SDL_MapRGBA(c.diff->format, static_cast<Uint8>(e.r / 3 + 170),
                                   static_cast<Uint8>(e.g / 3 + 170),
                                   static_cast<Uint8>(e.b / 3 + 170), 255)
                     : SDL_MapRGBA(c.diff->format, 255, 0, 0, 255);
            // The faded copy squeezes each channel into 170 to 255 (0 gives 170, 255 gives 255),
            // which leaves pure red to the differences alone.
            auto* row = static_cast<Uint8*>(c.diff->pixels) + y * c.diff->pitch;
            reinterpret_cast<Uint32*>(row)[x] = shown;
        }
    return c;
}

// Renders the frame and checks it against tests/golden/<name>.png;
// CC_UPDATE_GOLDEN=1 writes the frame there instead.
void expectMatchesGolden(HeadlessCanvas& canvas, const std::string& name) {
    const std::string goldenPath = kGoldenDir + "/" + name + ".png";
    const std::string error = canvas.render();
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // statement.
    ASSERT_EQ(error, "");
    SDL_Surface& actual = *canvas.surface();
    const char* update = std::getenv("CC_UPDATE_GOLDEN");
    // Just the value 1 switches to writing, so setting the variable to 0 still compares.
    if (update && std::string(update) == "1") {
        ASSERT_EQ(IMG_SavePNG(&actual, goldenPath.c_str()), 0) << IMG_GetError();
        // Marks the test as skipped rather than passed, since nothing was compared.
        GTEST_SKIP() << "wrote " << goldenPath;
    }
    SurfacePtr loaded(IMG_Load(goldenPath.c_str()));
    ASSERT_TRUE(loaded) << "no golden image " << goldenPath
                        << " (run with CC_UPDATE_GOLDEN=1 to make it)";
    // The loader picks a pixel format to suit the file, while the comparison reads 32-bit pixels.
    SurfacePtr expected(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->w, actual.w);
    ASSERT_EQ(expected->h, actual.h);
    Comparison c = compare(actual, *expected);
    const double fraction = static_cast<double>(c.differing) / static_cast<double>(c.total);
    if (fraction > kMaxDifferingFraction) {
        const auto dir = std::filesystem::temp_directory_path();
        const std::string actualPath = (dir / (name + "-actual.png")).string();
        const std::string diffPath = (dir / (name + "-diff.png")).string();
        IMG_SavePNG(&actual, actualPath.c_str());
        IMG_SavePNG(c.diff.get(), diffPath.c_str());
        ADD_FAILURE() << c.differing << " of " << c.total << " pixels differ from " << goldenPath
                      << "; see " << actualPath << " and " << diffPath;
    }
}

// A little kitchen corner: rotated, mirrored, tinted and overlapping
// sprites, a child under a turned parent, a half-filled UI bar, a label, an
// overlay panel and a burst of stars.
TEST(GoldenImage, KitchenCorner) {
    DrawFixture f({600, 400});
    f.sprite("Cupboard", "cupboard", {-5, 1, 1}).sortingOrder = 0;
    // Same sorting order as the cupboard behind it, but z = 0 against 1, so the nearer one must
    // cover the other where they overlap.
    auto& front = f.sprite("Cupboard Front", "cupboard", {-4, 0.5f, 0});
    front.color = {1, 0.75f, 0.45f, 1};
    auto& arrow = f.sprite("Arrow", "arrow", {0, 2.5f, 0});
    arrow.object().setRotation(30);
    auto& mirrored = f.sprite("Arrow Back", "arrow", {0, 0, 0});
    mirrored.object().setLocalScale({-1, 1, 1});
    auto& faded = f.sprite("Ghost Cookie", "cookie", {4, 2, 0});
    faded.color = {0.6f, 0.8f, 1, 0.5f};
    auto& tray = f.sprite("Tray", "tile", {4, -1, 0});
    tray.color = {0.55f, 0.35f, 0.2f, 1};
    tray.drawSize = {3, 1.2f};
    // Below the default order, so the cookie on the plate at the same spot is drawn over the tray.
    tray.sortingOrder = -1;
    GameObject& plate = f.engine.graph().create("Plate");
    plate.setPosition({4, -1, 0});
    plate.setRotation(-20);
    plate.setLocalScale({1.5f, 1.5f, 1});
    // A local position: 0.8 * 1.5 = 1.2 units from the plate, turned 20 degrees clockwise, which
    // puts the cookie near (5.13, -1.41) and tilts and enlarges it too.
    f.sprite("Cookie", "cookie", {0.8f, 0, 0}, &plate);

    GameObject& root = f.engine.graph().create("Canvas");
    root.add<Canvas>();
    GameObject& bar = f.engine.graph().create("Progress", &root);
    bar.setLocalPosition({0, -400, 0});
    auto& image = bar.add<Image>();
    image.sprite.name = "halves";
    image.size = {600, 150};
    // Shows the left 300 of the 600 units, which is the red half of the picture.
    image.fillAmount = 0.5f;
    GameObject& label = f.engine.graph().create("Title", &root);
    label.setLocalPosition({0, 420, 0});
    auto& text = label.add<Text>();
    text.text = "Cookie time!";
    text.fontSize = 80;
    text.size = {900, 120};
    text.color = {0.45f, 0.25f, 0.1f, 1};

    GameObject& burst = f.engine.graph().create("Sparkles");
    burst.setPosition({-1, -3, 0});
    auto& stars = burst.add<ParticleEffect>();
    stars.play();
    // Advances the burst by a fixed quarter of a second, so the stars do not depend on how long
    // the test takes.
    stars.simulate(0.25f);

    // Set before the texture is drawn, as it tints the panel and makes it see-through.
    f.engine.render().overlay().setColor({1, 1, 1, 0.6f});
    f.engine.render().overlay().drawTexture({430, 300, 150, 80},
                                            OverlayTexture::solid({0.3f, 0.6f, 0.4f, 1}));
    expectMatchesGolden(f.canvas, "kitchen-corner");
    // A missing sprite would log an error, even if its placeholder were too small to fail the
    // comparison.
    EXPECT_EQ(f.engine.log().errorCount(), 0u);
}

}  // namespace
}  // namespace cc::test
