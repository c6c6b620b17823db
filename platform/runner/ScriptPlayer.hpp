#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ids.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Time.hpp"
#include "platform/runner/ChildHand.hpp"
#include "platform/runner/Script.hpp"
#include "platform/runner/ScriptInput.hpp"

namespace cc {

class Engine;

// A drop of a script played with a child's hand: a `drag` that an `until`
// follows, the line that until waits for being the drop's taking.
struct AimedDrop {
    static constexpr int kNoisyTries = 4;
    static constexpr int kExactOnly = kNoisyTries + 1;  // taken only by the exact drag after them

    int line = 0;
    std::string drag;  // the command as written
    int tries = 0;     // the try that took it, 1..kExactOnly; 0: not taken
};

// Plays a runner script against an engine, one frame at a time: before each
// frame it feeds the frame's input, after it checks what the frame logged.
class ScriptPlayer {
public:
    // Targets for the full-screen ad's buttons, wherever this screen puts them.
    static constexpr std::string_view kAdClose = "AdClose";
    static constexpr std::string_view kAdSkip = "AdSkip";

    // Writes the current frame to a PNG; returns an error text, empty on success.
    using Screenshot = std::function<std::string(const std::string& file)>;

    // `fps`: the frames of a second of the script's game time (the run's --fps).
    ScriptPlayer(Engine& engine, std::vector<ScriptCommand> commands, std::string scriptName,
                 int fps = 60);

    void setScreenshot(Screenshot screenshot) { m_screenshot = std::move(screenshot); }
    // More commands once these have run, asked for each time the last ends
    // (the monkey's, a gesture at a time, aimed at the scene as it is then);
    // none ends the run.
    void setMore(std::function<std::vector<ScriptCommand>()> more) { m_more = std::move(more); }
    // The engine's input unless set.
    void setInput(std::unique_ptr<ScriptInput> input) { m_input = std::move(input); }
    // Plays the drops as a young child does: each drag that an `until`
    // follows lets go off its point (the press stays on it) and is tried
    // again while the until runs out, up to AimedDrop::kNoisyTries times,
    // then once exactly; every other command stays exact. A try whose press
    // another object takes fails the run.
    void setChildAim(double sigmaMillimetres, std::uint32_t seed) {
        m_hand.emplace(sigmaMillimetres, seed);
    }
    // With a child's aim: the aimed drops played so far, in order.
    [[nodiscard]] const std::vector<AimedDrop>& aimedDrops() const { return m_drops; }
    // `child: SCRIPT:LINE DRAG: taken on try N`
    [[nodiscard]] std::string describe(const AimedDrop& drop) const;
    // A line each, at the end of a run with a child's aim; nothing without.
    void printAimedDrops(std::ostream& out) const;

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
    bool askForMore();
    void frameInput();
    void next();
    bool matchUntil(const std::string& line);
    void fail(const std::string& what);
    Vec2 resolve(const ScriptTarget& target);
    [[nodiscard]] std::optional<Vec2> adButton(std::string_view name) const;
    [[nodiscard]] bool aimed(std::size_t index) const;
    void beginAimedDrag(const ScriptCommand& drag);
    bool retryAimedDrag();
    void checkPress(const ScriptCommand& drag);
    [[nodiscard]] int framesFor(double seconds) const;
    void advanceFrame();

    Engine& m_engine;
    std::vector<ScriptCommand> m_commands;
    std::function<std::vector<ScriptCommand>()> m_more;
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
    std::optional<ChildHand> m_hand;
    std::vector<AimedDrop> m_drops;
    int m_try = 0;          // of the aimed drag being played or waited on; 0: none
    ObjectId m_pressedAim;  // what an aimed drag's press must go to
};

}  // namespace cc
