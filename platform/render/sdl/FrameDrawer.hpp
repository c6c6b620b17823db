#pragma once

#include <string>

struct SDL_Renderer;

namespace cc {

class Engine;

// Draws the engine's render model with an SDL renderer: letterbox bars, the
// world's sprites, the UI canvas, the overlay, particles, then the top layer.
// The same code draws into a window and into a headless screenshot.
class FrameDrawer {
public:
    FrameDrawer(Engine& engine, SDL_Renderer& renderer);
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // Draws the current frame into the renderer's target (not presented).
    void draw();
    void setDebugOverlay(bool on) { m_debug = on; }
    [[nodiscard]] bool debugOverlay() const { return m_debug; }

private:
    Engine& m_engine;
    SDL_Renderer& m_renderer;
    bool m_debug = false;
};

}  // namespace cc
