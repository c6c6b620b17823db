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
};

}  // namespace cc
