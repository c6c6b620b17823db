/*
 * Turns what a browser fetch reported into the job's WebResult under the job's size limits. Two
 * caps are at work: how much may be transferred and how much is kept. They differ only for texts,
 * which can be shortened and still be useful, while bytes are refused whole.
 */
#include "platform/app/web/FetchAnswer.hpp"

#include <utility>

namespace cc {

namespace {

std::uint64_t bodyCap(const WebJob& job) {
    return job.body == WebBody::Text ? job.limits.maxTextBytes : job.limits.maxBytes;
}

std::uint64_t transferCap(const WebJob& job) {
    return job.body == WebBody::Text ? job.limits.maxTextTransferBytes : job.limits.maxBytes;
}

}  // namespace

bool fetchOverCap(const WebJob& job, std::uint64_t received,
                  std::optional<std::uint64_t> declaredLength) {
    // A declared length settles it before the body has arrived. Exactly the cap is still allowed.
    if (declaredLength && *declaredLength > transferCap(job)) return true;
    return received > transferCap(job);
}

void applyFetchAnswer(WebJob& job, FetchAnswer answer) {
    WebResult& r = job.result;
    r.done = true;
    r.status = answer.status;
    r.contentLength = answer.declaredLength;
    const std::uint64_t cap = bodyCap(job);
    const bool tooLong = answer.overCap || answer.body.size() > cap;
    // Size is judged before timeout and transport failure, so a bytes answer that is both too long
    // and late reports TooLarge.
    if (tooLong && job.body == WebBody::Bytes) {
        r.error = WebError::TooLarge;
        r.detail = "more than " + std::to_string(cap) + " bytes";
    } else if (answer.overCap && job.body == WebBody::Text &&
               answer.declaredLength.value_or(0) > transferCap(job)) {
        // A text declared above what is read at all, as the desktop refuses it.
        r.error = WebError::TooLarge;
        r.detail = "more than " + std::to_string(transferCap(job)) + " bytes declared";
    } else if (answer.timedOut) {
        r.error = WebError::Timeout;
        r.detail = "no whole answer within " + std::to_string(job.limits.totalTimeoutMs) + " ms";
    } else if (answer.failed && answer.status == 0) {
        // The browser does not say why; a refused or unresolved address looks the same.
        r.error = WebError::NoAnswer;
        r.detail = "the browser's fetch failed";
    }
    if (r.networkError()) return;
    // With the default limits a text of 100000 bytes passes the transfer cap of 1048576 and is cut
    // to its first 65536. After overCap the body may already be shorter than that, yet it still
    // counts as cut.
    if (tooLong) {
        r.cut = true;
        if (answer.body.size() > cap) answer.body.resize(cap);
    }
    r.body = std::move(answer.body);
}

}  // namespace cc
