/*
 * Logs each event handed over and, while collection is on, keeps it in memory and in a file as the
 * settings ask. Event state is guarded by one mutex and the dependency status by another, so
 * logging an event does not hold up a check.
 */
#include "platform/analytics/StandInSdk.hpp"

#include <exception>
#include <string>
#include <utility>

#include "platform/core/Log.hpp"

namespace cc::analytics {

// Without gating, the admission limit is the largest 64-bit number, so no check waits for
// finishDue(); with it, the limit starts at 0 and holds back even the first. The limit reads
// m_gated, which must therefore stay declared before it.
StandInSdk::StandInSdk(Log& log, Settings settings)
    : m_log(log),
      m_keepEvents(settings.keepEvents),
      m_status(settings.dependencyStatus),
      m_held(settings.holdChecks),
      m_gated(settings.completeBetweenFrames),
      m_admitBefore(m_gated ? 0 : UINT64_MAX) {
    if (settings.eventFile) m_file = std::make_unique<EventFile>(*settings.eventFile);
}

void StandInSdk::logEvent(Event event) {
    // Built first, because the event may be moved into m_events below.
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
                    // Only noted here, so that the log is written after the lock is released. The
                    // event still counts as collected.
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
    // The lock logEvent holds, so an event falls wholly before or after the switch.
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

std::vector<Event> StandInSdk::events() const {
    std::lock_guard lock(m_eventMutex);
    // Returned as a copy, since other threads may add events once the lock is released.
    return m_events;
}

std::size_t StandInSdk::uncollectedCount() const {
    std::lock_guard lock(m_eventMutex);
    return m_uncollected;
}

}  // namespace cc::analytics
