#pragma once

#include <memory>
#include <vector>

#include "platform/app/web/WebJob.hpp"

namespace cc {

// Runs requests. A threaded back end works in the background; a
// single-threaded one (the browser's fetch) finishes jobs from its callbacks.
// Either way jobs come back only through takeFinished(), on the main thread.
class WebBackend {
public:
    WebBackend() = default;
    virtual ~WebBackend() = default;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // Starts the request; its URL has been checked already.
    virtual void start(std::shared_ptr<WebJob> job) = 0;
    // Appends the jobs finished since the last call, in the order they finished.
    virtual void takeFinished(std::vector<std::shared_ptr<WebJob>>& out) = 0;
    // Blocks until every job started so far is ready for takeFinished(), so a
    // headless run's answers arrive in the same frame every time. A back end
    // that finishes jobs only from the main thread's callbacks cannot, and
    // returns at once.
    virtual void finishStarted() {}
};

// The form this build fetches with: libcurl on a worker thread on the
// desktop, the browser's fetch in a page. Throws std::runtime_error when it
// cannot be set up.
[[nodiscard]] std::unique_ptr<WebBackend> makeWebBackend();

}  // namespace cc
