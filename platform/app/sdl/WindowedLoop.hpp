#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace cc {

class Engine;
class ScriptPlayer;
class Window;
struct Options;

enum class LoopEnd {
    Finished,      // the game quit, the script ended or failed, or --seconds ran out
    WindowClosed,  // the player closed the window
};

// Runs the game in the window until it ends; installs the desktop URL opener.
// Frames take the display's measured time, except with a script: then every
// frame is exactly 1/60 s of game time, so a script plays as it does
// headless. While the window is minimised nothing is drawn and game time
// stands still. `started` is when the process began, for the first-frame
// report (CC_REPORT_FIRST_FRAME=1 prints "first frame presented after N ms").
// The debug overlay shows the animator state of the objects in `debugAnimators`.
[[nodiscard]] LoopEnd runWindowed(Window& window, Engine& engine, const Options& options,
                                  ScriptPlayer* player,
                                  std::chrono::steady_clock::time_point started,
                                  std::vector<std::string> debugAnimators);

}  // namespace cc
