#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/app/web/WebJob.hpp"

namespace cc {

// What the browser's fetch reported for one request, before the limits.
struct FetchAnswer {
    int status = 0;  // 0: no HTTP answer came
    std::string body;
    std::optional<std::uint64_t> declaredLength;
    bool overCap = false;  // more arrived (or was declared) than the job may take
    bool timedOut = false;
    bool failed = false;  // the browser's transport failed
};

// The job's result from a fetch's answer, with the same caps and errors as
// the desktop's back end: a text keeps its start up to its cap, bytes above
// theirs are refused, a failure carries no body.
void applyFetchAnswer(WebJob& job, FetchAnswer answer);

// Whether `received` bytes (or a declared length) already break the job's caps.
[[nodiscard]] bool fetchOverCap(const WebJob& job, std::uint64_t received,
                                std::optional<std::uint64_t> declaredLength);

}  // namespace cc
