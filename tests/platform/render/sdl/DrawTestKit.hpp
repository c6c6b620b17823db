/*
 * Sets up a small world and renders it without a window, so that tests can compare single pixels
 * with expected colours. A test places sprites through the fixture, calls draw() and then samples
 * the surface by world position or by pixel. Sampling reads the last frame drawn, so changes to
 * the scene show only after another draw().
 */
#pragma once

#include <SDL.h>

#include <string>

#include "platform/app/App.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/sdl/FrameDrawer.hpp"
#include "platform/render/sdl/Screenshot.hpp"

namespace cc::test {

inline const std::string kGoldenDir = std::string(CC_SOURCE_DIR) + "/tests/golden";

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline Rgba pixelAt(const SDL_Surface& s, int x, int y) {
    // The pitch counts bytes, so the row is found before the cast to 32-bit pixels. The surface
    // must have four bytes a pixel, and x and y must lie inside it.
    const auto* row = static_cast<const Uint8*>(s.pixels) + y * s.pitch;
    const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, s.format, &r, &g, &b, &a);
    return {r, g, b, a};
}

// Compares red, green and blue only; a difference in alpha goes unnoticed.
inline bool near(Rgba p, Rgba q, int tolerance = 12) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    return d(p.r, q.r) <= tolerance && d(p.g, q.g) <= tolerance && d(p.b, q.b) <= tolerance;
}

inline Rgba toRgba(Color c) {
    // Clamps before scaling, so 1.2 gives 255, and rounds to the nearest: 0.5 gives 128.
    auto byte = [](float v) { return static_cast<int>(std::lround(clamp01(v) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// An engine with a camera over the 15 x 10 world, the test sprites and a
// headless canvas to draw it.
class DrawFixture {
public:
    explicit DrawFixture(Vec2 screen = {600, 400}) {
        engine.log().setEcho(false);
        engine.app().setScreenSize(screen);
        engine.render().sprites().setDirectory(kGoldenDir + "/sprites");
        GameObject& cam = engine.graph().create("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.add<Camera>();
        camera->background = {0.96f, 0.90f, 0.80f, 1};
    }

    // At a world position, or a local one below a parent.
    SpriteRenderer& sprite(const std::string& name, const std::string& sprite, Vec3 position,
                           GameObject* parent = nullptr) {
        GameObject& o = engine.graph().create(name, parent);
        if (parent)
            o.setLocalPosition(position);
        else
            o.setPosition(position);
        auto& r = o.add<SpriteRenderer>();
        r.sprite.name = sprite;
        return r;
    }

    // Draws a frame and returns it.
    const SDL_Surface& draw() {
        const std::string error = canvas.render();
        // Throwing ends the test here, before it can sample a frame that was not drawn.
        if (!error.empty()) throw std::runtime_error(error);
        return *canvas.surface();
    }

    Rgba at(Vec3 world) {
        const SDL_Surface& s = *canvas.surface();
        const Vec2 p = engine.render().worldToScreen(world);
        return pixelAt(s, static_cast<int>(p.x), static_cast<int>(p.y));
    }

    Engine engine;
    Camera* camera = nullptr;
    // Built from the engine's core, so it must stay declared after the engine; it is then also
    // destroyed first.
    HeadlessCanvas canvas{engine.core()};
};

}  // namespace cc::test
