/*
 * Writes generated pictures as QOI files and loads them with SDL_image, an independent reader, to
 * show that no pixel changes on the way. Each case pairs a size with a paint function chosen to
 * exercise another way of encoding a pixel. The pictures go through one temporary file, which each
 * case overwrites.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/sdl/QoiFile.hpp"
#include "platform/render/sdl/SdlPtr.hpp"

namespace {

using Paint = std::function<void(int x, int y, std::uint8_t* rgba)>;

// Calls paint row by row from left to right, an order the noise case relies on. The pointer leads
// to four bytes in the order red, green, blue, alpha.
cc::SurfacePtr picture(int w, int h, const Paint& paint) {
    cc::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            paint(x, y, static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + 4 * x);
    return s;
}

// Every kind of step between pixels the format has a way to say, each read
// back by SDL_image exactly as written.
TEST(QoiFile, WhatIsWrittenReadsBackPixelForPixel) {
    struct Case {
        const char* name;
        int w, h;
        Paint paint;
    };
    // A fixed start value, so each run paints the same noise.
    std::uint32_t noise = 12345;
    // The single-colour case has 300 * 7 = 2100 equal pixels, while one QOI run covers at most 62.
    const Case cases[] = {
        {"one pixel", 1, 1,
         [](int, int, std::uint8_t* p) { p[0] = 9, p[1] = 8, p[2] = 7, p[3] = 6; }},
        {"one colour, runs longer than a run can say", 300, 7,
         [](int, int, std::uint8_t* p) { p[0] = 0, p[1] = 0, p[2] = 0, p[3] = 255; }},
        {"a gradient: small and middling steps", 256, 4,
         [](int x, int y, std::uint8_t* p) {
             // Red rises by 1 and blue falls by 1 a pixel, while green rises by 3 and wraps: at x
             // = 86 in the first row, 258 becomes 2.
             p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(x * 3 + y);
             p[2] = static_cast<std::uint8_t>(255 - x), p[3] = 255;
         }},
        {"noise: whole colours", 64, 64,
         [&noise](int, int, std::uint8_t* p) {
             noise = noise * 1103515245u + 12345u;
             p[0] = static_cast<std::uint8_t>(noise >> 8),
             p[1] = static_cast<std::uint8_t>(noise >> 16);
             p[2] = static_cast<std::uint8_t>(noise >> 24), p[3] = 255;
         }},
        {"soft edges: alpha changing", 100, 3,
         [](int x, int, std::uint8_t* p) {
             // Only alpha changes, from 0 to 198 along a row, so the colour must survive even
             // where alpha is 0.
             p[0] = 200, p[1] = 120, p[2] = 40, p[3] = static_cast<std::uint8_t>(x * 2);
         }},
        {"stripes: colours seen before", 90, 5,
         [](int x, int, std::uint8_t* p) {
             // Stripes three pixels wide: 250 for x = 0 to 2, 10 for 3 to 5, 128 and fully
             // transparent for 6 to 8, then 250 again.
             const std::uint8_t c = (x / 3) % 3 == 0 ? 250 : (x / 3) % 3 == 1 ? 10 : 128;
             p[0] = c, p[1] = static_cast<std::uint8_t>(255 - c), p[2] = c,
             p[3] = c == 128 ? 0 : 255;
         }},
    };
    const std::string path = testing::TempDir() + "qoi-round-trip.qoi";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cc::SurfacePtr original = picture(c.w, c.h, c.paint);
        ASSERT_TRUE(cc::saveQoi(*original, path));
        cc::SurfacePtr loaded(IMG_Load(path.c_str()));
        ASSERT_TRUE(loaded) << IMG_GetError();
        cc::SurfacePtr back(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        ASSERT_EQ(back->w, c.w);
        ASSERT_EQ(back->h, c.h);
        // Row by row, because the two surfaces may have different pitches and padding bytes do not
        // count.
        for (int y = 0; y < c.h; ++y)
            ASSERT_EQ(
                std::memcmp(static_cast<std::uint8_t*>(back->pixels) + y * back->pitch,
                            static_cast<std::uint8_t*>(original->pixels) + y * original->pitch,
                            static_cast<std::size_t>(4 * c.w)),
                0)
                << "row " << y;
    }
    std::remove(path.c_str());
    // The picture's content does not matter here: the folder does not exist, and saving must
    // report that by returning false.
    EXPECT_FALSE(cc::saveQoi(*picture(2, 2, [](int, int, std::uint8_t*) {}), "/no/such/dir/x.qoi"));
}

}  // namespace
