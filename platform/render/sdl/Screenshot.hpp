#pragma once

#include <functional>

#include <memory>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/render/sdl/SdlPtr.hpp"

namespace cc {

class App;
class Core;
class FrameDrawer;

// A software renderer drawing into a surface of the screen's size: frames
// rendered with the same FrameDrawer as the window, without any display.
// It keeps its renderer and texture cache between frames, so a script that
// takes many screenshots rasterises each sprite once.
class HeadlessCanvas {
public:
    explicit HeadlessCanvas(Core& core);
    ~HeadlessCanvas();
    HeadlessCanvas(const HeadlessCanvas&) = delete;
    HeadlessCanvas& operator=(const HeadlessCanvas&) = delete;

    // Draws the current frame; an error text, empty on success.
    std::string render();
    // Draws the current frame and writes it as a PNG; an error text, empty on success.
    std::string saveScreenshot(const std::string& path);
    // Draws the current frame and hands its `area` to the player's pictures.
    void keepPicture(App& app, Rect area);
    // Runs on every drawer the canvas makes (it makes a new one when the
    // screen size changes): top layers are added here.
    void setDrawerSetup(std::function<void(FrameDrawer&)> setup) { m_setup = std::move(setup); }
    // The last frame drawn (null before the first).
    [[nodiscard]] SDL_Surface* surface() const { return m_surface.get(); }
    // Null until the first frame has been drawn.
    [[nodiscard]] FrameDrawer* drawer() const { return m_drawer.get(); }

private:
    std::string prepare();

    Core& m_core;
    Vec2 m_size;
    SurfacePtr m_surface;
    RendererPtr m_renderer;
    std::unique_ptr<FrameDrawer> m_drawer;
    std::function<void(FrameDrawer&)> m_setup;
};

// One screenshot through a HeadlessCanvas made for it (prefer keeping a
// HeadlessCanvas for repeated shots). An error text, empty on success.
std::string saveScreenshot(Core& core, const std::string& path);

// The renderer's current target as a PNG; call it after drawing and before
// presenting. An error text, empty on success.
std::string saveRendererScreenshot(SDL_Renderer& renderer, const std::string& path);

// The player's camera: the part `area` of the frame (screen pixels; the
// whole frame where it is empty or outside) as a PNG to the app's picture
// keeper, which logs where it went; a frame that cannot be read or encoded
// is one error line.
void keepPicture(App& app, SDL_Surface& frame, Rect area);
// The renderer's current target, after drawing and before presenting.
void keepRendererPicture(App& app, SDL_Renderer& renderer, Rect area);

}  // namespace cc
