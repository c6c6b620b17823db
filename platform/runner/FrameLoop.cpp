/*
 * Runs the game frame by frame, passing each one from the host to the script, the engine and back
 * to the host. Every way of ending goes through finish, which stores the reason in m_end; once
 * that is set, runFrame does nothing but return false.
 */
#include "platform/runner/FrameLoop.hpp"

#include "platform/app/App.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/runner/FrameHost.hpp"
#include "platform/runner/ScriptPlayer.hpp"

namespace cc {

FrameLoop::FrameLoop(Engine& engine, FrameHost& host, ScriptPlayer* player,
                     std::optional<double> seconds, Ticks scriptedFrame)
    : m_engine(engine),
      m_host(host),
      m_player(player),
      m_limit(seconds ? toTicks(*seconds) : -1),
      m_scriptedFrame(scriptedFrame),
      m_start(engine.timeline().now()) {
    if (m_player)
        m_player->setScreenshot([&host](const std::string& file) { return host.screenshot(file); });
}

FrameLoop::~FrameLoop() {
    // The host may go before the player does.
    if (m_player) m_player->setScreenshot({});
}

bool FrameLoop::finish(LoopEnd end) {
    m_end = end;
    return false;
}

bool FrameLoop::runFrame() {
    if (m_end) return false;
    switch (m_host.beginFrame()) {
        case HostFrame::Closed:
            return finish(LoopEnd::WindowClosed);
        case HostFrame::Paused:
            return true;
        case HostFrame::Run:
            break;
    }
    const Ticks ticks = m_player && m_scriptedFrame > 0 ? m_scriptedFrame : m_host.frameTicks();
    // Checked before stepping, so the run does not overshoot: with a limit of 100 ticks and 80
    // gone, a frame of 20 still runs and one of 40 ends the run.
    if (m_limit >= 0 && m_engine.timeline().now() - m_start + ticks > m_limit)
        return finish(LoopEnd::Finished);
    if (m_player && !m_player->beforeFrame()) return finish(LoopEnd::Finished);
    // Waiting comes after the script's input and before the step, so the step finds the finished
    // work.
    if (m_host.waitsForWorkers()) {
        m_engine.finishDueWork();
        if (m_alsoWait) m_alsoWait();
    }
    m_engine.step(ticks);
    if (m_player) m_player->afterFrame();
    m_host.endFrame();
    if (m_engine.app().quitRequested()) return finish(LoopEnd::Finished);
    return true;
}

LoopEnd FrameLoop::runToEnd() {
    while (runFrame()) {
    }
    // m_end is set here, as runFrame returns false only once finish has stored a reason.
    return *m_end;
}

}  // namespace cc
