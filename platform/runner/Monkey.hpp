#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/engine/LiveDrag.hpp"
#include "platform/runner/Options.hpp"
#include "platform/runner/Script.hpp"

namespace cc {

class Engine;
class ScriptPlayer;

// The drags a child can start now, as the game lists them.
using LiveDrags = std::function<std::vector<LiveDrag>(Engine&)>;

// Plays seeded gestures at whatever scene is on, as a child might: many of
// them aimed at what can be done now (a live drag taken to its place, a
// little off and now and then to a wrong one; a tool worked where it lies
// or taken somewhere near and worked there;
// a tap on a collider or a button that would take it, above all on a door
// or lid over something to carry), the others anywhere
// (taps, drags, scrubs, presses, back keys, waits). Each gesture is chosen
// when the last one has ended, from the scene as it is then; every third
// seed plays as a quick child does (more aimed, faster, no pauses). A seed plays
// the same run every time. Each is logged ("monkey: 12 drag 1.20,-0.40
// 3.10,0.80 0.50"), and so is each scene it comes to ("monkey: scene NAME").
class Monkey {
public:
    Monkey(Engine& engine, MonkeyPlay play, LiveDrags liveDrags);

    // The commands of the next gesture; none once every gesture is played.
    [[nodiscard]] std::vector<ScriptCommand> next();

private:
    // A point that takes a tap now: a world collider's middle with its
    // half-size, or a button's middle.
    struct TapTarget {
        Vec3 at;
        Vec2 spread;
    };

    [[nodiscard]] double uniform();
    [[nodiscard]] double between(double low, double high);
    [[nodiscard]] std::size_t pick(std::size_t count);
    [[nodiscard]] Vec2 gaussian(double sigma);

    [[nodiscard]] std::vector<LiveDrag> liveDrags();
    [[nodiscard]] std::vector<LiveDrag> pressableDrags();
    [[nodiscard]] std::vector<TapTarget> coversOfDrags();
    [[nodiscard]] std::vector<TapTarget> tapTargets();
    void noteScene();
    std::vector<ScriptCommand> aimedDrag(const LiveDrag& drag);
    std::vector<ScriptCommand> sweep(Vec2 from);
    std::vector<ScriptCommand> aimedTap(const TapTarget& target);
    std::vector<ScriptCommand> anywhere();
    [[nodiscard]] Vec2 anyPoint();
    ScriptCommand command(ScriptCommand::Kind kind, std::string text);
    void maybeWait(std::vector<ScriptCommand>& gesture);

    Engine& m_engine;
    MonkeyPlay m_play;
    LiveDrags m_liveDrags;
    std::mt19937 m_random;
    bool m_quick;
    int m_played = 0;
    std::string m_scene;
};

// A script player whose commands are the monkey's, a gesture at a time.
[[nodiscard]] std::unique_ptr<ScriptPlayer> makeMonkeyPlayer(Engine& engine, MonkeyPlay play,
                                                             LiveDrags liveDrags, int fps);

}  // namespace cc
