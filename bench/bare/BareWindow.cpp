// The yardstick for start-up and memory: the least an SDL2 program does to
// show a picture in the game's window, with nothing of the game in it. It
// opens the same window and renderer as the game, draws one blended, scaled
// and turned picture (so the graphics stack compiles what any 2D game needs),
// presents frames for the given seconds and reports its first presented frame
// and, at the end, its resident memory, in the game's words.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/runner/ResidentMemory.hpp"

namespace {

// A soft disc, half see-through at its rim.
SDL_Texture* makePicture(SDL_Renderer& renderer) {
    constexpr int kSide = 256;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2, dy = y - kSide / 2;
            const int d2 = dx * dx + dy * dy;
            const Uint8 alpha = d2 < 100 * 100 ? 255 : d2 < 128 * 128 ? 128 : 0;
            pixels[y * (surface->pitch / 4) + x] =
                SDL_MapRGBA(surface->format, 214, 160, 88, alpha);
        }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0.05;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window =
        SDL_CreateWindow("Cookie Cottage", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1200,
                         800, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* picture = makePicture(*renderer);
    if (!picture) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_ShowWindow(window);
    bool reported = false;
    for (int frame = 0;; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 250, 236, 214, 255);
        SDL_RenderClear(renderer);
        const SDL_FRect at{100, 100, 300, 300};
        SDL_RenderCopyExF(renderer, picture, nullptr, &at, frame % 360, nullptr, SDL_FLIP_NONE);
        SDL_RenderPresent(renderer);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (!reported) {
            std::fprintf(stderr, "first frame presented after %.1f ms\n", elapsed * 1000.0);
            reported = true;
        }
        if (elapsed >= seconds) break;
    }
    std::fprintf(stderr, "at the end: resident memory %ld kB, textures 0 bytes\n",
                 cc::residentKilobytes());
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
