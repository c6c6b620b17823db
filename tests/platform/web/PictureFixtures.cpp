/*
 * Makes test pictures in memory by filling a surface with a known pattern and encoding it with
 * SDL_image, and patches a PNG's header to claim another size.
 */
#include "tests/platform/web/PictureFixtures.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <vector>

namespace cc::testing {

namespace {

SDL_Surface* pattern(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(SDL_GetError());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are stepped by pitch, which may be more than width * 4.
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            // Wraps above 255: x = 26 gives 260 - 256 = 4.
            p[0] = static_cast<Uint8>(10 * x);
            p[1] = static_cast<Uint8>(20 * y);
            p[2] = 7;
            p[3] = 255;
        }
    return s;
}

template <class Save>
std::string encode(int width, int height, Save save) {
    SDL_Surface* s = pattern(width, height);
    std::vector<char> buffer(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const int status = save(s, rw);
    // Read before the close: the position after writing is the encoded length within the 1 MiB
    // buffer. The save calls pass 0 so that they leave rw open for this.
    const auto size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    if (status != 0 || size <= 0) throw std::runtime_error(IMG_GetError());
    return std::string(buffer.data(), static_cast<std::size_t>(size));
}

void putBigEndian(std::string& s, std::size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

}  // namespace

std::string makePng(int width, int height) {
    return encode(width, height,
                  [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); });
}

std::string makeJpeg(int width, int height) {
    return encode(width, height,
                  [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, 95); });
}

std::string withPngSize(std::string png, unsigned width, unsigned height) {
    // Eight signature bytes, four of chunk length and four of chunk type put the width at 16 and
    // the height at 20.
    putBigEndian(png, 16, width);
    putBigEndian(png, 20, height);
    return png;
}

}  // namespace cc::testing
