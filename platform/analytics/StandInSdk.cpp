#include "platform/analytics/StandInSdk.hpp"

#include <exception>
#include <string>
#include <utility>

#include "platform/core/Log.hpp"

namespace cc::analytics {

StandInSdk::StandInSdk(Log& log, Settings settings)
    : m_log(log),
      m_keepEvents(settings.keepEvents),
      m_status(settings.dependencyStatus),
      m_held(settings.holdChecks),
      m_gated(settings.completeBetweenFrames),
      m_admitBefore(m_gated ? 0 : UINT64_MAX) {
    if (settings.eventFile) m_file = std::make_unique<EventFile>(*settings.eventFile);
}

StandInSdk::~StandInSdk() {
    {
        std::lock_guard lock(m_checkMutex);
        m_stopping = true;
    }
    m_checkQueued.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void StandInSdk::logEvent(Event event) {
    const std::string line = describe(event);
    if (event.name.empty() || event.parameter.empty()) {
        {
            std::lock_guard lock(m_eventMutex);
            ++m_uncollected;
        }
        m_log.error("analytics: an event needs a name and a parameter name, not collected: " +
                    line);
        return;
    }
    bool collected = false;
    std::string fileError;
    {
        std::lock_guard lock(m_eventMutex);
        collected = m_collecting;
        if (collected) {
            if (m_file) {
                try {
                    m_file->write(event);
                } catch (const std::exception& e) {
                    fileError = e.what();
                }
            }
            if (m_keepEvents) m_events.push_back(std::move(event));
        } else {
            ++m_uncollected;
        }
    }
    if (collected)
        m_log.info("analytics: " + line);
    else
        m_log.info("analytics: collection is off, not collected: " + line);
    if (!fileError.empty()) m_log.error("analytics: " + fileError);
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
    return !m_queue.empty() && !m_held && m_queue.front().seq < m_admitBefore;
}

void StandInSdk::admitQueued() {
    if (!m_gated || m_admitBefore == m_nextSeq) return;
    m_admitBefore = m_nextSeq;
    m_checkQueued.notify_all();
}

void StandInSdk::complete(const std::function<void(DependencyStatus)>& completion,
                          DependencyStatus status) {
    // An exception must not end the process from a worker thread.
    try {
        if (completion) completion(status);
    } catch (const std::exception& e) {
        m_log.error(std::string("analytics: a dependency check's completion failed: ") + e.what());
    } catch (...) {
        m_log.error("analytics: a dependency check's completion failed");
    }
}

void StandInSdk::setCollectionEnabled(bool enabled) {
    std::lock_guard lock(m_eventMutex);
    m_collecting = enabled;
}

bool StandInSdk::collectionEnabled() const {
    std::lock_guard lock(m_eventMutex);
    return m_collecting;
}

void StandInSdk::setDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(m_checkMutex);
    m_status = status;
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
    m_checkDone.wait(lock, [this] { return !runnable() && !m_running; });
}

std::size_t StandInSdk::threadsHeld() {
    std::lock_guard lock(m_checkMutex);
    return m_worker.joinable() ? 1 : 0;
}

std::vector<Event> StandInSdk::events() const {
    std::lock_guard lock(m_eventMutex);
    return m_events;
}

std::size_t StandInSdk::uncollectedCount() const {
    std::lock_guard lock(m_eventMutex);
    return m_uncollected;
}

}  // namespace cc::analytics
