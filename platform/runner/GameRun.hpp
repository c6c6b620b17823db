#pragma once

#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/engine/GameDefinition.hpp"
#include "platform/runner/FrameLoop.hpp"
#include "platform/runner/Options.hpp"

namespace cc {

class Engine;
class FrameHost;
class ScriptPlayer;
class Window;
namespace analytics {
class SdkInstallation;
class StandInSdk;
}  // namespace analytics

// A run that could not start, with the exit status its program ends with;
// what went wrong is already on stderr or in the log.
class RunRefused : public std::runtime_error {
public:
    explicit RunRefused(int status)
        : std::runtime_error("the run could not start"), m_status(status) {}
    [[nodiscard]] int status() const { return m_status; }

private:
    int m_status;
};

// What of the log reaches the terminal.
enum class LogEcho { Everything, Errors, Nothing };

// A running game, put together here and nowhere else, for every way of
// running it: the player's window, a headless run, the page, the soak and
// the benchmarks. Made in this order, gone in the reverse (the window
// last): the engine with the game's types and its statics as a fresh
// process has them, the log's copy, what is remembered from the last
// launch, the window (unless headless), the picture decoder, the analytics
// stand-in (its workers write to the engine's log), the sound, the build
// list, the script, the network's state and the first scene, then the host
// of the build's form and the frame loop with everything a frame waits for.
class GameRun {
public:
    struct Settings {
        // By default every line headless, with a script or with --verbose;
        // in a player's window only the errors.
        std::optional<LogEcho> echo;
        bool drawEveryFrame = false;  // headless: draw each frame as a window would
    };

    // Throws RunRefused.
    GameRun(Options options, const GameDefinition& game, Settings settings);
    GameRun(Options options, const GameDefinition& game) : GameRun(std::move(options), game, {}) {}
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    [[nodiscard]] Engine& engine() { return *m_engine; }
    [[nodiscard]] FrameHost& host() { return *m_host; }
    [[nodiscard]] const Options& options() const { return m_options; }
    // Null without a script.
    [[nodiscard]] const ScriptPlayer* script() const { return m_player.get(); }

    // One frame; false once the run has ended (see FrameLoop).
    [[nodiscard]] bool runFrame();
    LoopEnd runToEnd();
    // Empty while the run goes on.
    [[nodiscard]] std::optional<LoopEnd> end() const { return m_loop->end(); }
    // Tells the game it is quitting (at the end of a run).
    void quit();

private:
    void openWindow();
    void startAnalytics();
    void startSound();

    Options m_options;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<analytics::StandInSdk> m_analytics;
    std::unique_ptr<analytics::SdkInstallation> m_analyticsInstalled;
    std::unique_ptr<ScriptPlayer> m_player;
    std::unique_ptr<FrameHost> m_host;
    std::unique_ptr<FrameLoop> m_loop;
};

}  // namespace cc
