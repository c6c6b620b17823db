#include "tools/svg-preview/DigitStamp.hpp"

#include <string>

namespace svgpreview {

namespace {

// Rows of each digit, top to bottom, three bits a row (left bit first).
constexpr int kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2},
                                {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

}  // namespace

void stampNumber(SDL_Surface* surface, int number, int x, int y, int dot, Uint32 colour) {
    const std::string text = std::to_string(number);
    // A backing plate keeps the digits readable over any sprite.
    SDL_Rect plate{x - dot, y - dot, static_cast<int>(text.size()) * 4 * dot + dot, 7 * dot};
    SDL_FillRect(surface, &plate, SDL_MapRGBA(surface->format, 255, 255, 255, 230));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int digit = text[i] - '0';
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col) {
                if (!(kDigits[digit][row] & (4 >> col))) continue;
                SDL_Rect r{x + (static_cast<int>(i) * 4 + col) * dot, y + row * dot, dot, dot};
                SDL_FillRect(surface, &r, colour);
            }
    }
}

}  // namespace svgpreview
