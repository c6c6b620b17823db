#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/web/WebBackend.hpp"
#include "platform/app/web/WebJob.hpp"
#include "platform/app/web/WebLimits.hpp"

namespace cc {

class Core;

// The engine's web requests. Requests start at once in the back end; their
// results reach the waiting routines through pump(), which the engine calls
// once a frame before routines run, so a routine always resumes on the main
// thread. The libcurl back end is made at the first request, so an engine
// that never downloads starts no thread.
class WebClient {
public:
    explicit WebClient(Core& core);
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Replaces the back end; requests still running in the old one are dropped.
    void setBackend(std::unique_ptr<WebBackend> backend);
    // Applies to requests started from now on.
    void setLimits(const WebLimits& limits) { m_limits = limits; }
    [[nodiscard]] const WebLimits& limits() const { return m_limits; }

    // Starts a GET. A URL that is not http(s), or a device that is offline,
    // fails without a request; its result still arrives through pump().
    [[nodiscard]] std::shared_ptr<WebJob> request(std::string url, WebBody body);
    // Hands finished results to their routines.
    void pump();
    // Blocks until every request sent so far can be delivered by the next
    // pump() (see WebBackend::finishStarted); a headless run's frames only.
    void finishStarted();

    // Requests handed to the back end so far (refused URLs do not count).
    [[nodiscard]] std::size_t requestsSent() const { return m_sent; }
    // Requests whose results have not been delivered yet.
    [[nodiscard]] std::size_t pending() const { return m_pending; }

private:
    Core& m_core;
    WebLimits m_limits;
    std::unique_ptr<WebBackend> m_backend;
    std::vector<std::shared_ptr<WebJob>> m_failedEarly;
    std::vector<std::shared_ptr<WebJob>> m_finished;
    std::size_t m_sent = 0;
    std::size_t m_pending = 0;
};

}  // namespace cc
