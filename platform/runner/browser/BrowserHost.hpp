#pragma once

#include "platform/app/sdl/EventInput.hpp"
#include "platform/app/sdl/FrameClock.hpp"
#include "platform/render/sdl/FrameDrawer.hpp"
#include "platform/runner/FrameHost.hpp"

namespace cc {

class Engine;
class Window;

// Frames in a page: the browser calls the loop once a display refresh, so
// there is no pacing here. The canvas fills the page at its device pixels
// (its CSS fills the view, the game lays itself out for any shape); mouse and
// one finger are the pointer, Escape and the browser's back (turned into
// Escape by the page) the back key. The raster cache stays in memory. A
// hidden page, or one held upright, stands still.
class BrowserHost final : public FrameHost {
public:
    BrowserHost(Window& window, Engine& engine);
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    [[nodiscard]] HostFrame beginFrame() override;
    [[nodiscard]] Ticks frameTicks() override;
    void endFrame() override;
    [[nodiscard]] std::string screenshot(const std::string& file) override;

private:
    Window& m_window;
    Engine& m_engine;
    FrameDrawer m_drawer;
    EventInput m_events;
    FrameClock m_clock;
    double m_frameStart = 0;
    bool m_firstFrameShown = false;
};

}  // namespace cc
