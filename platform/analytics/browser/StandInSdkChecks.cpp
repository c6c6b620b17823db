// The dependency checks in a page without threads: they wait in their queue
// and complete on the main loop, in finishDue() (each frame) or waitForChecks().
#include "platform/analytics/StandInSdk.hpp"

namespace cc::analytics {

StandInSdk::~StandInSdk() = default;  // checks still queued are abandoned

void StandInSdk::checkAndFixDependencies(std::function<void(DependencyStatus)> completion) {
    m_queue.push_back({m_nextSeq++, std::move(completion)});
}

void StandInSdk::work() {
    // Only those queued so far: a completion's own check waits for the next round.
    const std::uint64_t before = m_nextSeq;
    while (runnable() && m_queue.front().seq < before) {
        std::function<void(DependencyStatus)> completion = std::move(m_queue.front().completion);
        m_queue.pop_front();
        m_running = true;
        complete(completion, m_status);
        m_running = false;
    }
}

bool StandInSdk::runnable() const {
    return !m_queue.empty() && !m_held && m_queue.front().seq < m_admitBefore;
}

void StandInSdk::admitQueued() {
    if (m_gated) m_admitBefore = m_nextSeq;
}

void StandInSdk::releaseChecks() {
    m_held = false;
}

void StandInSdk::waitForChecks() {
    while (!m_held && !m_queue.empty()) {
        admitQueued();
        work();
    }
}

void StandInSdk::finishDue() {
    admitQueued();
    work();
}

void StandInSdk::betweenFrames() {
    finishDue();
}

std::size_t StandInSdk::threadsHeld() {
    return 0;
}

}  // namespace cc::analytics
