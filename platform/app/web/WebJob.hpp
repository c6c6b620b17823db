#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "platform/app/web/WebLimits.hpp"
#include "platform/app/web/WebResult.hpp"
#include "platform/core/Routine.hpp"

namespace cc {

// One request, shared by the client, its back end and the awaiting routine,
// so that whichever lets go first leaves the others a valid object.
struct WebJob {
    std::string url;
    WebBody body = WebBody::Text;
    WebLimits limits;
    // Set when the waiting routine is gone: a back end may stop early.
    std::atomic<bool> abandoned{false};
    // Written by the back end before it hands the job back, read on the main
    // thread after that.
    WebResult result;

    // Main thread only.
    bool finished = false;
    std::optional<RoutineToken> waiter;
};

}  // namespace cc
