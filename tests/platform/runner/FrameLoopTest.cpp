/*
 * Runs the frame loop on a real engine, with a host that answers from a prepared list in place of
 * a window and a clock. The host counts the calls it gets, so frames begun, frames ended and
 * engine steps can be compared. A table covers runs that end by time limit, closed window or quit;
 * a separate test adds a script player, which fixes the frame length and sends its screenshots
 * through the host.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/app/App.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/runner/FrameHost.hpp"
#include "platform/runner/FrameLoop.hpp"
#include "platform/runner/ScriptPlayer.hpp"

namespace cc {
namespace {

// Answers beginFrame from a list (then Run), with frames of a fixed length.
class FakeHost final : public FrameHost {
public:
    FakeHost(std::vector<HostFrame> frames, Ticks ticks)
        : m_frames(std::move(frames)), m_ticks(ticks) {}

    HostFrame beginFrame() override {
        ++begun;
        // The count is raised first, so the first call reads index 0. An empty list makes a host
        // that never pauses or closes.
        return begun <= m_frames.size() ? m_frames[begun - 1] : HostFrame::Run;
    }
    Ticks frameTicks() override {
        ++ticksAsked;
        return m_ticks;
    }
    void endFrame() override { ++ended; }
    // The empty answer is taken as success: the script test below finishes with it.
    std::string screenshot(const std::string& file) override {
        shots.push_back(file);
        return {};
    }

    std::size_t begun = 0;
    int ticksAsked = 0;
    int ended = 0;
    std::vector<std::string> shots;

private:
    std::vector<HostFrame> m_frames;
    Ticks m_ticks;
};

struct LoopCase {
    const char* what;
    std::vector<HostFrame> host;
    Ticks frameTicks;
    // Without a value there is no time limit, and the case needs a closed window or a quit to end.
    std::optional<double> seconds;
    bool quitFirst;
    // Frames that step the engine, which must equal the calls of endFrame. Paused and closed
    // frames raise only begun.
    std::uint64_t steps;
    LoopEnd end;
};

class FrameLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(FrameLoopTest, StepsUntilTheRunEnds) {
    const LoopCase& c = GetParam();
    Engine engine;
    engine.log().setEcho(false);
    // The quit is requested before the loop starts, yet one whole frame is still stepped and
    // ended.
    if (c.quitFirst) engine.app().quit();
    FakeHost host(c.host, c.frameTicks);
    FrameLoop loop(engine, host, nullptr, c.seconds);
    EXPECT_EQ(loop.runToEnd(), c.end) << c.what;
    EXPECT_EQ(engine.frameCount(), c.steps) << c.what;
    EXPECT_EQ(host.ended, static_cast<int>(c.steps)) << c.what;
    // Kept from the run itself, since begun also counts paused and closed answers and cannot be
    // worked out from steps.
    const std::size_t begun = host.begun;
    EXPECT_FALSE(loop.runFrame()) << c.what;
    EXPECT_EQ(host.begun, begun) << c.what << ": an ended run asks the host nothing more";
}

constexpr Ticks k60 = kTicksPerFrame60;
constexpr Ticks k30 = 2 * kTicksPerFrame60;
using F = HostFrame;

// A k30 frame lasts 1/30 s, so 0.1 s holds exactly 3. At k60, 0.11 s is 6.6 frames: 6 run and the
// seventh would pass the limit. In the paused case 0.05 s is 3 frames, one from the list and two
// after it has run out. The last case has a limit of zero, and the host's answer still decides the
// ending.
INSTANTIATE_TEST_SUITE_P(
    Runs, FrameLoopTest,
    ::testing::Values(
        LoopCase{"seconds end the run at a whole frame", {}, k30, 0.1, false, 3, LoopEnd::Finished},
        LoopCase{"a frame that would pass the limit is not run",
                 {},
                 k60,
                 0.11,
                 false,
                 6,
                 LoopEnd::Finished},
        LoopCase{"closing the window ends the run",
                 {F::Run, F::Run, F::Closed},
                 k60,
                 std::nullopt,
                 false,
                 2,
                 LoopEnd::WindowClosed},
        LoopCase{"paused frames step nothing and take no game time",
                 {F::Paused, F::Run, F::Paused, F::Paused},
                 k60,
                 0.05,
                 false,
                 3,
                 LoopEnd::Finished},
        LoopCase{"a quit ends the run after the frame",
                 {},
                 k60,
                 std::nullopt,
                 true,
                 1,
                 LoopEnd::Finished},
        LoopCase{"a closed window wins over the limit",
                 {F::Closed},
                 k60,
                 0.0,
                 false,
                 0,
                 LoopEnd::WindowClosed}));

TEST(FrameLoop, AScriptFixesFramesAt60AndShootsThroughTheHost) {
    Engine engine;
    engine.log().setEcho(false);
    ScriptPlayer player(engine, parseScript("wait 0.1\nscreenshot shot.png\n", "S"), "S");
    // The host offers frames twice as long as the script's. Had the loop used them, the timeline
    // would move two k60 lengths a frame and the equation below would fail.
    FakeHost host({}, k30);
    const Ticks start = engine.timeline().now();
    {
        // The ten seconds are a backstop of 600 frames; the script needs about 6 for its wait of
        // 0.1 s.
        FrameLoop loop(engine, host, &player, 10.0);
        EXPECT_EQ(loop.runToEnd(), LoopEnd::Finished);
    }
    EXPECT_TRUE(player.finished()) << player.failure();
    EXPECT_EQ(host.ticksAsked, 0);
    EXPECT_GE(engine.frameCount(), 6u);
    EXPECT_EQ(engine.timeline().now() - start,
              static_cast<Ticks>(engine.frameCount()) * kTicksPerFrame60);
    EXPECT_EQ(host.shots, std::vector<std::string>{"shot.png"});
}

}  // namespace
}  // namespace cc
