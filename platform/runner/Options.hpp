#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cc {

// A monkey's run (--monkey): its seed and how many gestures it makes.
struct MonkeyPlay {
    std::uint32_t seed = 1;
    int events = 0;
};

// The command line of `cookie-cottage`.
struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    bool mute = false;
    bool verbose = false;
    bool debug = false;  // F1 shows the debug overlay (a developer's run)
    // The script's pointer and back key are printed for a driver to make
    // real (PrintedScriptInput), and the window takes the real events.
    bool printInput = false;
    bool offline = false;  // play as a device without a network does
    // Nothing remembered is read and nothing is written (scripts, tests).
    bool fresh = false;
    std::optional<std::string> scene;  // a build-list name, an index, or a .json file
    std::optional<std::string> script;
    std::optional<MonkeyPlay> monkey;  // instead of a script
    std::optional<std::string> logFile;
    std::optional<std::string> analyticsFile;  // collected analytics events, as JSON lines
    std::optional<double> seconds;
    std::optional<int> windowWidth, windowHeight;
    // Frames a second: headless and scripted frames are exactly 1/fps s of game
    // time; a window holds at most that many.
    int fps = 60;
    // A young child's hand: the script's drops that an `until` waits on let
    // go off their point by a Gaussian of this sigma in millimetres, and are
    // tried again when missed (ScriptPlayer::setChildAim).
    std::optional<double> childAim;
    // Of the game's dice and of the child's hand (1 when absent); without it
    // the dice are seeded from the system, another question at each launch.
    std::optional<std::uint32_t> seed;
    // The hand's own seed, for a tool that plays one script with many hands
    // and the same dice; not on the command line.
    std::optional<std::uint32_t> handSeed;
    std::string dataDir;  // where scenes/ and assets/ are; empty: found at run time
};

class OptionsError : public std::runtime_error {
public:
    explicit OptionsError(const std::string& what) : std::runtime_error(what) {}
};

[[nodiscard]] Options parseOptions(const std::vector<std::string>& args);
// A program's command line; empty when it is bad, which is said on stderr.
[[nodiscard]] std::optional<Options> parseCommandLine(int argc, char** argv);
[[nodiscard]] std::string usage();

}  // namespace cc
