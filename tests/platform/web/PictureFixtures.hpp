#pragma once

#include <string>

namespace cc::testing {

// Small pictures made with SDL_image: pixel (x, y) is (10x, 20y, 7, 255).
[[nodiscard]] std::string makePng(int width, int height);
[[nodiscard]] std::string makeJpeg(int width, int height);
// A PNG whose header claims another size (the pixel data is left as it was).
[[nodiscard]] std::string withPngSize(std::string png, unsigned width, unsigned height);

inline const std::string kGif = std::string(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
    "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00"
    "\x01\x00\x00\x02\x02\x44\x01\x00;",
    43);
inline const std::string kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
    "<rect width=\"8\" height=\"8\" fill=\"red\"/></svg>";

}  // namespace cc::testing
