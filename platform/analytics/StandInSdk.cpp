#include "platform/analytics/StandInSdk.hpp"

#include <exception>
#include <string>
#include <utility>

#include "platform/core/Log.hpp"

namespace cc::analytics {

StandInSdk::StandInSdk(Log& log, Settings settings)
    : m_log(log), m_status(settings.dependencyStatus), m_held(settings.holdChecks) {
    if (settings.eventFile) m_file = std::make_unique<EventFile>(*settings.eventFile);
}

StandInSdk::~StandInSdk() {
    {
        std::lock_guard lock(m_checkMutex);
        m_stopping = true;
    }
    m_checkReleased.notify_all();
    waitForChecks();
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
            m_events.push_back(std::move(event));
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
    std::lock_guard lock(m_checkMutex);
    m_workers.emplace_back(
        [this, completion = std::move(completion)]() mutable { runCheck(std::move(completion)); });
}

void StandInSdk::runCheck(std::function<void(DependencyStatus)> completion) {
    DependencyStatus status;
    {
        std::unique_lock lock(m_checkMutex);
        m_checkReleased.wait(lock, [this] { return !m_held || m_stopping; });
        if (m_held) return;  // shutting down: abandoned
        status = m_status;
    }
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
    m_checkReleased.notify_all();
}

void StandInSdk::waitForChecks() {
    // A completion may start another check, so take turns until none is left.
    for (;;) {
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(m_checkMutex);
            workers.swap(m_workers);
        }
        if (workers.empty()) return;
        for (std::thread& worker : workers) worker.join();
    }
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
