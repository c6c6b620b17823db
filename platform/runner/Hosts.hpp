#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/runner/FrameHost.hpp"

namespace cc {

class Engine;
class Window;

// What a run tells the host it is shown in.
struct HostSettings {
    bool scripted = false;  // a script drives the pointer and the back key, not the player
    std::chrono::steady_clock::time_point started;  // when the process began
    std::vector<std::string> watchedAnimators;      // for the debug overlay
    bool drawEveryFrame = false;  // headless: draw each frame as a window would (benchmarks)
    int fps = 60;                 // headless: frames of 1/fps s; a window: at most fps a second
    bool debug = false;           // a window: F1 shows the debug overlay
};

// The host of the build's form: on the desktop the window, or no window at
// all (headless) when `window` is null; in a page, the page's canvas.
[[nodiscard]] std::unique_ptr<FrameHost> makeFrameHost(Window* window, Engine& engine,
                                                       HostSettings settings);

}  // namespace cc
