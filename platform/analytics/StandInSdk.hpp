#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/analytics/AnalyticsSdk.hpp"
#include "platform/analytics/EventFile.hpp"

namespace cc {
class Log;
}

namespace cc::analytics {

// The SDK's predefined names.
inline constexpr std::string_view kLevelStartEvent = "level_start";
inline constexpr std::string_view kLevelEndEvent = "level_end";
inline constexpr std::string_view kLevelParameter = "level";
inline constexpr std::string_view kLevelNameParameter = "level_name";

struct StandInSettings {
    // What every dependency check finds.
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    // Checks wait for releaseChecks() before they complete, so a test
    // picks the moment.
    bool holdChecks = false;
    // Where collected events are written; none: nowhere.
    std::optional<std::string> eventFile;
    // Collected events are kept for events() (tests); a long run turns this off.
    bool keepEvents = true;
    // Checks complete only inside finishDue(), between a headless run's
    // frames: their latency is then game time, one frame, every run.
    bool completeBetweenFrames = false;
};

// An analytics SDK that sends nothing anywhere. It behaves like a real one
// where the game can tell: the dependency check completes on a worker thread
// (in a page without threads, on the main loop: analytics/browser/),
// collection is off until switched on, and events handed over while it is off
// are not collected. Each event handed over is one plain line in the engine's
// log; collected events are kept in memory (tests read them) and, when the
// settings name a file, written there as JSON lines.
//
// Privacy: an event is its name and its one parameter, nothing more. The
// stand-in collects no device or player identifier, no install or session id
// and no time stamp, and `Event` has no room for any.
//
// Thread-safe. It writes to the log it is given, also from its workers, so it
// must be destroyed before that log: make it after the core. Checks run one
// after the other on one worker thread, started at the first check and
// joined by the destructor; a check still held then is abandoned, its
// completion never runs.
class StandInSdk final : public Sdk {
public:
    using Settings = StandInSettings;

    // Throws std::runtime_error if the event file cannot be written.
    explicit StandInSdk(Log& log, Settings settings = {});
    ~StandInSdk() override;

    [[nodiscard]] std::string_view name() const override { return "stand-in analytics SDK"; }
    [[nodiscard]] std::string_view levelStartEvent() const override { return kLevelStartEvent; }
    [[nodiscard]] std::string_view levelEndEvent() const override { return kLevelEndEvent; }
    [[nodiscard]] std::string_view levelParameter() const override { return kLevelParameter; }
    [[nodiscard]] std::string_view levelNameParameter() const override {
        return kLevelNameParameter;
    }

    void logEvent(Event event) override;
    void checkAndFixDependencies(std::function<void(DependencyStatus)> completion) override;
    [[nodiscard]] const AppInstance& defaultApp() const override { return m_defaultApp; }
    void setCollectionEnabled(bool enabled) override;
    [[nodiscard]] bool collectionEnabled() const override;

    // What later checks find.
    void setDependencyStatus(DependencyStatus status);
    // Lets held checks complete, and later ones complete at once.
    void releaseChecks();
    // Blocks until every check started so far has completed. With checks
    // held, release them first.
    void waitForChecks();
    // Completes the checks started so far (not those their completions
    // start) and returns; at once while checks are held. A headless run calls
    // it before each frame, so a check completes between the frame that
    // started it and the next one.
    void finishDue();
    // Called between any two frames: completes the checks that have no
    // thread to complete on (a page's); nothing where a worker completes them.
    void betweenFrames();

    // Threads started and not yet joined: at most one, however many checks.
    [[nodiscard]] std::size_t threadsHeld();

    [[nodiscard]] std::vector<Event> events() const;
    // Events handed over while collection was off, or rejected.
    [[nodiscard]] std::size_t uncollectedCount() const;

private:
    struct Check {
        std::uint64_t seq;
        std::function<void(DependencyStatus)> completion;
    };
    void work();
    [[nodiscard]] bool runnable() const;
    void admitQueued();
    void complete(const std::function<void(DependencyStatus)>& completion, DependencyStatus status);

    Log& m_log;
    const AppInstance m_defaultApp{"default"};

    mutable std::mutex m_eventMutex;
    const bool m_keepEvents;
    bool m_collecting = false;
    std::vector<Event> m_events;
    std::size_t m_uncollected = 0;
    std::unique_ptr<EventFile> m_file;

    std::mutex m_checkMutex;
    std::condition_variable m_checkQueued;  // or released, or stopping
    std::condition_variable m_checkDone;
    DependencyStatus m_status;
    bool m_held;
    bool m_stopping = false;
    bool m_running = false;
    const bool m_gated;
    std::uint64_t m_nextSeq = 0;
    std::uint64_t m_admitBefore;  // checks from this one on wait for finishDue()
    std::deque<Check> m_queue;
    std::thread m_worker;
};

}  // namespace cc::analytics
