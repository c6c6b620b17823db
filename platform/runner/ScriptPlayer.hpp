#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Time.hpp"
#include "platform/runner/Script.hpp"
#include "platform/runner/ScriptInput.hpp"

namespace cc {

class Engine;

// Plays a runner script against an engine, one frame at a time: before each
// frame it feeds the frame's input, after it checks what the frame logged.
class ScriptPlayer {
public:
    // Writes the current frame to a PNG; returns an error text, empty on success.
    using Screenshot = std::function<std::string(const std::string& file)>;

    // `fps`: the frames of a second of the script's game time (the run's --fps).
    ScriptPlayer(Engine& engine, std::vector<ScriptCommand> commands, std::string scriptName,
                 int fps = 60);

    void setScreenshot(Screenshot screenshot) { m_screenshot = std::move(screenshot); }
    // The engine's input unless set.
    void setInput(std::unique_ptr<ScriptInput> input) { m_input = std::move(input); }

    // Feeds the input of the next frame. False when there is nothing more to
    // run (the script ended or failed).
    bool beforeFrame();
    void afterFrame();

    [[nodiscard]] bool finished() const {
        return m_index >= m_commands.size() && m_failure.empty();
    }
    [[nodiscard]] bool failed() const { return !m_failure.empty(); }
    // `script:LINE: what failed`
    [[nodiscard]] const std::string& failure() const { return m_failure; }
    [[nodiscard]] int currentLine() const;
    // The lines its `expect` and `until` commands name: all a run with this
    // script needs its log to keep in memory.
    [[nodiscard]] std::set<std::string, std::less<>> watchedLines() const;

private:
    [[nodiscard]] const ScriptCommand& current() const { return m_commands[m_index]; }
    bool begin();
    void frameInput();
    void next();
    bool matchUntil(const std::string& line);
    void fail(const std::string& what);
    Vec2 resolve(const ScriptTarget& target);
    [[nodiscard]] int framesFor(double seconds) const;
    void advanceFrame();

    Engine& m_engine;
    std::vector<ScriptCommand> m_commands;
    std::string m_name;
    Screenshot m_screenshot;
    std::unique_ptr<ScriptInput> m_input;
    std::size_t m_index = 0;
    bool m_begun = false;
    int m_fps;
    int m_frame = 0;      // frames of the current command played so far
    Ticks m_elapsed = 0;  // its game time so far
    int m_frames = 0;     // frames the current command takes
    Vec2 m_from, m_to;    // screen points of the current command
    Vec2 m_pointer;       // where the pointer is now
    bool m_releaseBack = false;
    std::size_t m_logStart = 0;   // expect looks at lines since the script began
    std::size_t m_untilFrom = 0;  // until looks at lines after the one the last until matched
    std::string m_failure;
};

}  // namespace cc
