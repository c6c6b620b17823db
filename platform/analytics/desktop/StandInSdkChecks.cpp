// The dependency checks on their one worker thread.
#include "platform/analytics/StandInSdk.hpp"

#include <mutex>
#include <thread>

namespace cc::analytics {

// The stop flag is set under the lock, so the worker cannot miss it between testing its condition
// and going to sleep. Checks that are runnable at that moment still complete before the join
// returns.
StandInSdk::~StandInSdk() {
    {
        std::lock_guard lock(m_checkMutex);
        m_stopping = true;
    }
    m_checkQueued.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void StandInSdk::checkAndFixDependencies(std::function<void(DependencyStatus)> completion) {
    {
        std::lock_guard lock(m_checkMutex);
        m_queue.push_back({m_nextSeq++, std::move(completion)});
        // One worker for every check: a thread per check would be kept until exit.
        if (!m_worker.joinable()) m_worker = std::thread([this] { work(); });
    }
    m_checkQueued.notify_all();
}

void StandInSdk::work() {
    std::unique_lock lock(m_checkMutex);
    for (;;) {
        m_checkQueued.wait(lock, [this] { return m_stopping || runnable(); });
        if (!runnable()) break;  // stopping: held checks are abandoned
        std::function<void(DependencyStatus)> completion = std::move(m_queue.front().completion);
        m_queue.pop_front();
        // The status is copied while the lock is held, then the lock is dropped for the call,
        // because a completion may start another check, which takes the same mutex. m_running
        // tells waiters that the popped check is unfinished.
        const DependencyStatus status = m_status;
        m_running = true;
        lock.unlock();
        complete(completion, status);
        lock.lock();
        m_running = false;
        m_checkDone.notify_all();
    }
    m_queue.clear();
    m_checkDone.notify_all();
}

bool StandInSdk::runnable() const {
    // With m_admitBefore at 2, checks 0 and 1 may run and check 2 waits for the next admission.
    return !m_queue.empty() && !m_held && m_queue.front().seq < m_admitBefore;
}

// The caller must hold m_checkMutex.
void StandInSdk::admitQueued() {
    if (!m_gated || m_admitBefore == m_nextSeq) return;
    m_admitBefore = m_nextSeq;
    m_checkQueued.notify_all();
}

void StandInSdk::releaseChecks() {
    {
        std::lock_guard lock(m_checkMutex);
        m_held = false;
    }
    m_checkQueued.notify_all();
}

void StandInSdk::waitForChecks() {
    std::unique_lock lock(m_checkMutex);
    m_checkDone.wait(lock, [this] {
        admitQueued();  // a completion may have started another check
        return m_queue.empty() && !m_running;
    });
}

void StandInSdk::finishDue() {
    std::unique_lock lock(m_checkMutex);
    admitQueued();
    // Admission happens once, before the wait: when gated, a check queued by a completion is
    // numbered at or above m_admitBefore and does not prolong it.
    m_checkDone.wait(lock, [this] { return !runnable() && !m_running; });
}

void StandInSdk::betweenFrames() {}

std::size_t StandInSdk::threadsHeld() {
    std::lock_guard lock(m_checkMutex);
    return m_worker.joinable() ? 1 : 0;
}

}  // namespace cc::analytics
