#include "platform/app/sdl/Window.hpp"

#include <SDL.h>

#include <string>

#include "platform/app/sdl/WindowIcon.hpp"

namespace cc {

namespace {

constexpr int kMinimumWidth = 480, kMinimumHeight = 320;
// Docks tie the window to its menu entry by this name: the entry's file name
// and StartupWMClass (packaging/).
constexpr const char* kWindowClass = "org.cookiecottage.CookieCottage";

std::string sdlError(const std::string& what) {
    return what + ": " + SDL_GetError();
}

// SDL falls back to a driver that shows nothing when no display answers;
// such a driver counts only when it was asked for by name.
bool invisibleDriverNotAskedFor() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return false;
    // The variable may hold a list: with the driver "dummy" in use, "x11,dummy" counts as asked
    // for, while "x11" or an unset variable does not.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !asked || std::string(asked).find(name) == std::string::npos;
}

}  // namespace

Window::VideoSubsystem::VideoSubsystem() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Probing the display drivers without a display prints their own complaints.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        throw DisplayUnavailable("neither DISPLAY nor WAYLAND_DISPLAY is set");
    // SDL names the window's class (X11) and app id (Wayland) when its video
    // starts, from these or else the executable's name; a player's own choice stays.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw DisplayUnavailable(sdlError("the video system could not start"));
    if (invisibleDriverNotAskedFor()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayUnavailable("no video driver reached a display");
    }
}

Window::VideoSubsystem::~VideoSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::WindowDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void Window::RendererDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

Window::Window(const WindowSettings& settings) {
    // Sprites are scaled to the screen's size: smooth, not blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window.reset(SDL_CreateWindow("Cookie Cottage", SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                    flags));
    if (!m_window) throw DisplayUnavailable(sdlError("no window could be opened"));
    SDL_SetWindowMinimumSize(m_window.get(), kMinimumWidth, kMinimumHeight);
    if (SurfacePtr icon = makeWindowIcon(settings.iconFile))
        SDL_SetWindowIcon(m_window.get(), icon.get());

    m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1,
                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!m_renderer)
        m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!m_renderer) throw DisplayUnavailable(sdlError("no renderer for the window"));
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_renderer.get(), &info) == 0) {
        // What SDL really granted, which can differ from the flags requested;
        // presentWaitsForDisplay() is decided from these two.
        m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        m_accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        m_rendererName = info.name ? info.name : "";
    }
}

// Members are destroyed in reverse order: the renderer, its window, then the video subsystem both
// depend on.
Window::~Window() = default;

Vec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer.get(), &w, &h) != 0) return windowSize();
    return {static_cast<float>(w), static_cast<float>(h)};
}

// A window not yet presented is hidden too. Without m_shown it would count as minimised, the loop
// would skip drawing, and present(), which shows it, would never be reached.
bool Window::minimised() const {
    return m_shown &&
           (SDL_GetWindowFlags(m_window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::string Window::toggleFullscreen() {
    if (SDL_SetWindowFullscreen(m_window.get(), fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) !=
        0)
        return sdlError("fullscreen could not be toggled");
    return {};
}

void Window::showCursor(bool visible) {
    // The loop calls this every frame, so SDL hears only of changes. The starting -1 equals
    // neither SDL_ENABLE nor SDL_DISABLE, which lets the first call through.
    const int wanted = visible ? SDL_ENABLE : SDL_DISABLE;
    if (wanted == m_cursorShown) return;
    m_cursorShown = wanted;
    SDL_ShowCursor(wanted);
}

void Window::present() {
    // Shown with the first frame drawn into it: no garbage and no empty frame first.
    if (!m_shown) {
        SDL_ShowWindow(m_window.get());
        m_shown = true;
    }
    SDL_RenderPresent(m_renderer.get());
}

}  // namespace cc
