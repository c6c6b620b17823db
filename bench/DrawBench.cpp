/*
 * Times the engine's frame drawer against plain SDL calls that put the same sprites in the same
 * places, and reports how much slower or faster the drawer is. Four small SVG files in a temporary
 * directory feed both sides: the engine finds them by sprite name, the bare loop rasterises them
 * itself. Both draw through one renderer into one surface, so they share its render state and each
 * clock reading must follow a flush. Scene, textures and positions are prepared once, before the
 * timed loop.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/app/App.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/sdl/FrameDrawer.hpp"
#include "platform/render/sdl/SdlPtr.hpp"

namespace {

constexpr int kSprites = 300;
constexpr int kSide = 128;
const char* const kColours[] = {"#f2b85c", "#a8dcc8", "#c27c44", "#f6a6c1"};

std::string spriteSvg(const char* colour) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128'>"
           "<rect x='6' y='6' width='116' height='116' rx='22' fill='" +
           std::string(colour) +
           "' stroke='#6b4a2a' stroke-width='5'/>"
           "<circle cx='44' cy='40' r='12' fill='#ffffff' fill-opacity='0.6'/></svg>";
}

// 300 sprites of 128 x 128 pixels over a 1500 x 1000 screen, drawn by the
// frame drawer and by a bare SDL loop copying the same pictures to the same
// places, alternately, into one software renderer.
void BM_DrawVersusBareSdl(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "cc-draw-bench";
    std::filesystem::create_directories(dir);
    for (int i = 0; i < 4; ++i)
        std::ofstream(dir / ("tile" + std::to_string(i) + ".svg")) << spriteSvg(kColours[i]);

    cc::Engine engine;
    engine.log().setEcho(false);
    engine.app().setScreenSize({1500, 1000});
    engine.render().sprites().setDirectory(dir.string());
    engine.graph().create("Camera").add<cc::Camera>();
    // A fixed seed gives the same layout on every run, so results can be compared.
    std::minstd_rand random(7);
    std::uniform_real_distribution<float> x(-6.8f, 6.8f), y(-4.3f, 4.3f);
    for (int i = 0; i < kSprites; ++i) {
        cc::GameObject& o = engine.graph().create("Sprite " + std::to_string(i));
        o.setPosition({x(random), y(random), 0});
        auto& r = o.add<cc::SpriteRenderer>();
        r.sprite.name = "tile" + std::to_string(i % 4);
        // Seven layers cut across the four pictures: sprite 9 shows tile1 in layer 2.
        r.sortingOrder = i % 7;
    }

    // Declared before the renderer, and so destroyed after it: the software renderer draws into
    // this surface's pixels. A failed surface leaves the renderer null too, so one check covers
    // both.
    cc::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, 1500, 1000, 32, SDL_PIXELFORMAT_RGBA32));
    cc::RendererPtr renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    cc::FrameDrawer drawer(engine.core(), *renderer);
    drawer.draw();  // rasterises every sprite once

    // The bare loop: the same pictures, in the order the drawer draws them.
    std::vector<cc::TexturePtr> textures;
    for (int i = 0; i < 4; ++i) {
        cc::RWopsPtr file(
            SDL_RWFromFile((dir / ("tile" + std::to_string(i) + ".svg")).c_str(), "rb"));
        // Rasterised at the size it is drawn, so the bare copies need no scaling.
        cc::SurfacePtr picture(file ? IMG_LoadSizedSVG_RW(file.get(), kSide, kSide) : nullptr);
        if (!picture) {
            state.SkipWithError("cannot rasterise the bench sprite");
            return;
        }
        textures.emplace_back(SDL_CreateTextureFromSurface(renderer.get(), picture.get()));
        SDL_SetTextureBlendMode(textures.back().get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(textures.back().get(), SDL_ScaleModeLinear);
    }
    // The texture is borrowed from `textures`, which must outlive the list.
    struct Placed {
        SDL_Texture* texture;
        SDL_Rect rect;
    };
    std::vector<Placed> placed;
    // Rebuilds the drawing order: by layer, then by creation within a layer, so 0, 7, 14 and so
    // on, then 1, 8, 15.
    for (int order = 0; order < 7; ++order)
        for (int i = order; i < kSprites; i += 7) {
            const cc::Vec2 c = engine.render().worldToScreen(
                engine.find("Sprite " + std::to_string(i)).position());
            // The screen position is the sprite's centre and SDL wants the top left corner: a
            // centre at (750.6, 500.2) gives (686, 436).
            placed.push_back({textures[static_cast<std::size_t>(i % 4)].get(),
                              {static_cast<int>(c.x) - kSide / 2, static_cast<int>(c.y) - kSide / 2,
                               kSide, kSide}});
        }
    const cc::Rect view = engine.render().mainCamera().viewport({1500, 1000});

    using Clock = std::chrono::steady_clock;
    double drawerSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        drawer.draw();
        // SDL may queue draw calls; without this flush the drawer's pending work would be charged
        // to the bare loop.
        SDL_RenderFlush(renderer.get());
        const auto t1 = Clock::now();
        SDL_SetRenderDrawColor(renderer.get(), 74, 59, 51, 255);
        SDL_RenderClear(renderer.get());
        SDL_SetRenderDrawColor(renderer.get(), 245, 230, 204, 255);
        // The background is part of the work compared: a clear of the whole target, then the
        // camera's viewport filled in a second colour.
        const SDL_FRect v{view.x, view.y, view.width, view.height};
        SDL_RenderFillRectF(renderer.get(), &v);
        for (const Placed& p : placed) {
            SDL_SetTextureColorMod(p.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(p.texture, 255);
            SDL_RenderCopyEx(renderer.get(), p.texture, nullptr, &p.rect, 0, nullptr,
                             SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer.get());
        const auto t2 = Clock::now();
        drawerSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        // Only the drawer's share counts as the iteration's time; the bare loop shows up in the
        // counters alone.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    // Mean milliseconds per frame: 0.9 s over 300 iterations gives 3.
    state.counters["drawer_ms"] = drawerSeconds / n * 1000;
    state.counters["bare_ms"] = bareSeconds / n * 1000;
    // Above 1 the drawer is the slower one; 1.2 means it takes 20 % longer.
    state.counters["ratio"] = bareSeconds > 0 ? drawerSeconds / bareSeconds : 0;
    state.counters["rasterisations"] = static_cast<double>(drawer.textureStats().rasterisations);
}
// The minimum of 2 seconds is measured in manual time, so the bare loop's time comes on top.
BENCHMARK(BM_DrawVersusBareSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
