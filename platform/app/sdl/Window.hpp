#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Math.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace cc {

// No window could be made: no display, or no renderer for it.
class DisplayUnavailable : public std::runtime_error {
public:
    explicit DisplayUnavailable(const std::string& what) : std::runtime_error(what) {}
};

struct WindowSettings {
    int width = 1200;
    int height = 800;
    bool fullscreen = false;  // desktop fullscreen, no mode change
    std::string iconFile;     // an SVG; drawn in code when absent
};

// The game's window and its renderer (vsync; a software renderer where no
// accelerated one exists). Owns the SDL video subsystem while it lives.
class Window {
public:
    // Throws DisplayUnavailable.
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] SDL_Renderer& renderer() { return *m_renderer; }
    [[nodiscard]] SDL_Window& sdlWindow() { return *m_window; }

    // In screen coordinates (what mouse events use).
    [[nodiscard]] Vec2 windowSize() const;
    // In pixels (what the renderer draws into; larger on a HiDPI screen).
    [[nodiscard]] Vec2 drawableSize() const;
    // Minimised or hidden by the player (not yet shown does not count).
    [[nodiscard]] bool minimised() const;
    [[nodiscard]] bool fullscreen() const;
    // Whether presenting waits for the display; the loop paces itself otherwise
    // (the software renderer takes the vsync flag but does not wait).
    [[nodiscard]] bool presentWaitsForDisplay() const { return m_vsync && m_accelerated; }
    [[nodiscard]] const std::string& rendererName() const { return m_rendererName; }

    // Returns an error text, empty on success.
    [[nodiscard]] std::string toggleFullscreen();
    void showCursor(bool visible);
    void present();

private:
    struct VideoSubsystem {
        VideoSubsystem();
        ~VideoSubsystem();
        VideoSubsystem(const VideoSubsystem&) = delete;
        VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    };
    struct WindowDeleter {
        void operator()(SDL_Window* window) const;
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* renderer) const;
    };

    VideoSubsystem m_video;  // first in, last out
    std::unique_ptr<SDL_Window, WindowDeleter> m_window;
    std::unique_ptr<SDL_Renderer, RendererDeleter> m_renderer;
    bool m_vsync = false;
    bool m_accelerated = false;
    std::string m_rendererName;
    int m_cursorShown = -1;  // unknown until first set
    bool m_shown = false;    // hidden until the first frame is presented
};

}  // namespace cc
