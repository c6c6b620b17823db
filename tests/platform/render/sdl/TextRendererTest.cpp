/*
 * Draws and measures text through a software renderer whose target is a small in-memory surface,
 * so results can be read back as pixels without a window. The fixture owns the surface, the
 * renderer and a silent log that each text renderer under test reports to. The tests then look at
 * four effects: ink on the surface, entries in the log, file descriptors held by the process, and
 * the count and bytes of cached lines.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/core/DataDirectory.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/ScreenSizeWatch.hpp"
#include "platform/render/sdl/SdlPtr.hpp"
#include "platform/render/sdl/TextRenderer.hpp"

namespace {

class TextRendererTest : public ::testing::Test {
protected:
    cc::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 200, 60, 32, SDL_PIXELFORMAT_RGBA32)};
    SDL_Renderer* renderer = nullptr;
    cc::Log log;

    void SetUp() override {
        ASSERT_TRUE(surface);
        renderer = SDL_CreateSoftwareRenderer(surface.get());
        ASSERT_NE(renderer, nullptr);
        log.setEcho(false);
    }
    // Runs before the fixture's members are destroyed, so the renderer goes while the surface it
    // draws into still exists.
    void TearDown() override { SDL_DestroyRenderer(renderer); }

    // Counts pixels that are not zero in all four channels, since a new surface starts zeroed. One
    // running index over w * h needs rows without padding: 200 pixels of 4 bytes make a row of 800
    // bytes.
    int inkedPixels() const {
        int n = 0;
        const auto* pixels = static_cast<const std::uint32_t*>(surface->pixels);
        for (int i = 0; i < surface->w * surface->h; ++i) n += pixels[i] != 0;
        return n;
    }
};

TEST_F(TextRendererTest, TheDataDirectorysFontDrawsText) {
    cc::TextRenderer text(*renderer, log, cc::DataDirectory(CC_SOURCE_DIR).font());
    const cc::Vec2 size = text.measure("Skip", 24);
    EXPECT_GT(size.x, 24);
    EXPECT_GT(size.y, 20);
    text.draw("Skip", 24, {0, 0, 200, 60}, cc::TextAlignment::Center, {});
    EXPECT_GT(inkedPixels(), 50);
    EXPECT_EQ(log.size(), 0u);
}

// No font file: nothing is drawn or measured, and the player is told once where it was looked for.
TEST_F(TextRendererTest, AMissingFontIsReportedOnceWithItsPath) {
    const std::string missing = cc::DataDirectory("/nowhere").font();
    cc::TextRenderer text(*renderer, log, missing);
    EXPECT_EQ(text.measure("Skip", 24).x, 0);
    text.draw("Skip", 24, {0, 0, 200, 60}, cc::TextAlignment::Center, {});
    // A different size from the draw before, so a report made per size would show up as a second
    // error.
    text.draw("Skip", 30, {0, 0, 200, 60}, cc::TextAlignment::Center, {});
    EXPECT_EQ(inkedPixels(), 0);
    ASSERT_EQ(log.errorCount(), 1u);
    EXPECT_NE(log.lines()[0].text.find(missing), std::string::npos) << log.lines()[0].text;
}

// The iterator holds a descriptor of its own while it counts. Each call includes that same extra
// one, so it cancels out when two results are compared.
std::ptrdiff_t openDescriptors() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
}

// A window dragged to a new size passes through every text size: the font
// is one open file for all of them, and a size set again measures as it
// did the first time.
TEST_F(TextRendererTest, OneOpenFontServesEverySize) {
    const std::ptrdiff_t before = openDescriptors();
    cc::Vec2 first;
    {
        cc::TextRenderer text(*renderer, log, cc::DataDirectory(CC_SOURCE_DIR).font());
        first = text.measure("Skip", 24);
        // Runs through 28 sizes, 6 to 87; a file opened per size would go far past the one extra
        // descriptor allowed below.
        for (int size = 6; size < 90; size += 3) {
            text.draw("Skip", size, {0, 0, 200, 60}, cc::TextAlignment::Center, {});
            EXPECT_GT(text.measure("Play again", size).x, 0) << size;
        }
        EXPECT_LE(openDescriptors(), before + 1);
        cc::TextRenderer other(*renderer, log, cc::DataDirectory(CC_SOURCE_DIR).font());
        (void)other.measure("Skip", 60);
        // Measured after 60 on the same renderer, so a size left over from the previous call would
        // give a different result from first.
        const cc::Vec2 again = other.measure("Skip", 24);
        EXPECT_EQ(again.x, first.x);
        EXPECT_EQ(again.y, first.y);
    }
    EXPECT_EQ(openDescriptors(), before) << "closed with the renderer";
    EXPECT_EQ(log.size(), 0u);
}

// Lines of a screen size that is gone go once the new size has held; the
// ones drawn at the new size stay.
TEST_F(TextRendererTest, LinesOfAScreenSizeThatIsGoneAreDroppedOnceTheNewSizeHolds) {
    cc::TextRenderer text(*renderer, log, cc::DataDirectory(CC_SOURCE_DIR).font());
    auto frame = [&](cc::Vec2 screen, int size) {
        text.beginFrame(screen);
        text.draw("Skip", size, {0, 0, 200, 60}, cc::TextAlignment::Center, {});
    };
    for (int i = 0; i < 3; ++i) frame({600, 400}, 24);
    for (int i = 0; i < cc::ScreenSizeWatch::kStillFrames; ++i) frame({900, 600}, 36);
    EXPECT_EQ(text.cachedCount(), 2u) << "kept while the size may still change";
    EXPECT_EQ(text.dropped(), 0u);
    // One frame more than kStillFrames at the new size: the drop comes with this frame and not
    // with the last one of the loop.
    frame({900, 600}, 36);
    EXPECT_EQ(text.cachedCount(), 1u);
    EXPECT_EQ(text.dropped(), 1u);
    cc::TextRenderer fresh(*renderer, log, cc::DataDirectory(CC_SOURCE_DIR).font());
    fresh.draw("Skip", 36, {0, 0, 200, 60}, cc::TextAlignment::Center, {});
    EXPECT_EQ(text.cachedBytes(), fresh.cachedBytes()) << "the 36 pixel line's";
    EXPECT_EQ(log.size(), 0u);
}

}  // namespace
