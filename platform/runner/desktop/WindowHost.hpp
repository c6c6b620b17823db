#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/app/sdl/EventInput.hpp"
#include "platform/app/sdl/FrameClock.hpp"
#include "platform/app/sdl/FrameRateMeter.hpp"
#include "platform/render/sdl/FrameDrawer.hpp"
#include "platform/runner/FrameCpuTime.hpp"
#include "platform/runner/FrameHost.hpp"
#include "platform/runner/FreedMemoryReturn.hpp"
#include "platform/runner/desktop/DebugOverlay.hpp"

namespace cc {

class Engine;
class Window;

// Frames in the game's window: its events (F11 and Alt+Enter toggle
// fullscreen, F1 the debug overlay when the run is a developer's), the
// display's measured time, the drawn frame presented. While the window is
// minimised nothing is drawn and game time stands still. Installs the desktop
// URL opener. With CC_REPORT_FIRST_FRAME=1 it prints "first frame presented
// after N ms", counted from `started`, when the process began, and as the run
// ends its resident memory, its textures and the CPU time of its last frames.
class WindowHost final : public FrameHost {
public:
    struct Settings {
        bool scripted = false;  // a script drives the pointer and the back key, not the player
        std::chrono::steady_clock::time_point started;
        std::vector<std::string> watchedAnimators;  // for the debug overlay
        int fps = 60;                               // at most this many frames a second
        bool debug = false;  // F1 shows the debug overlay: a developer's run, not a player's
    };

    WindowHost(Window& window, Engine& engine, Settings settings);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    [[nodiscard]] HostFrame beginFrame() override;
    [[nodiscard]] Ticks frameTicks() override;
    void endFrame() override;
    [[nodiscard]] std::string screenshot(const std::string& file) override;

private:
    void reportFirstFrame();

    Window& m_window;
    Engine& m_engine;
    FrameDrawer m_drawer;
    DebugOverlay m_debug;  // after the drawer: it leaves the drawer's layers first
    EventInput m_events;
    FrameClock m_clock;
    FrameRateMeter m_stats;
    std::chrono::steady_clock::time_point m_started;
    FreedMemoryReturn m_freedMemory;
    FrameCpuTime m_cpu;
    bool m_reportsWanted = false;  // CC_REPORT_FIRST_FRAME: the first frame's and the end's figures
    bool m_firstFrameReportWanted = false;
    double m_shortestFrame;  // seconds
    double m_lastFrame = 0;
    double m_frameStart = 0;
    bool m_debugAllowed = false;
};

}  // namespace cc
