/*
 * Draws text through SDL's software renderer into a surface in memory and judges the result by
 * counting the pixels that are no longer zero, so no window is needed. One test uses the font of
 * the source tree, the other a path that has none, and both read the log to see what was reported.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/core/DataDirectory.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/sdl/SdlPtr.hpp"
#include "platform/render/sdl/TextRenderer.hpp"

namespace {

class TextRendererTest : public ::testing::Test {
protected:
    // SDL clears a new surface to zero, which is the blank state inkedPixels() counts from.
    cc::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 200, 60, 32, SDL_PIXELFORMAT_RGBA32)};
    SDL_Renderer* renderer = nullptr;
    cc::Log log;

    void SetUp() override {
        ASSERT_TRUE(surface);
        renderer = SDL_CreateSoftwareRenderer(surface.get());
        ASSERT_NE(renderer, nullptr);
        log.setEcho(false);
    }
    // Runs before the members are destroyed, so the renderer goes while the surface it draws into
    // still exists.
    void TearDown() override { SDL_DestroyRenderer(renderer); }

    int inkedPixels() const {
        int n = 0;
        const auto* pixels = static_cast<const std::uint32_t*>(surface->pixels);
        // Walks the rows as one run and ignores the pitch. That holds because a row of 200
        // four-byte pixels is 800 bytes and needs no padding.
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
    // Another size asks for the font afresh, so a report made once per size would show up as a
    // second error.
    text.draw("Skip", 30, {0, 0, 200, 60}, cc::TextAlignment::Center, {});
    EXPECT_EQ(inkedPixels(), 0);
    ASSERT_EQ(log.errorCount(), 1u);
    EXPECT_NE(log.lines()[0].text.find(missing), std::string::npos) << log.lines()[0].text;
}

}  // namespace
