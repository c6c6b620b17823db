/*
 * Runs jobs as asynchronous browser fetches and queues the ended ones, with an answer or an error,
 * for takeFinished(). start() records a transfer under its fetch handle; the static callbacks find
 * the back end through userData and pass on to progress() or finish(). Moving the job pointer out
 * of its Transfer marks it as ended, so a job is queued once. userData is cleared before a fetch
 * is closed, so callbacks raised by the closing do nothing.
 */
#include "platform/app/browser/FetchWebBackend.hpp"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <string>
#include <utility>

#include "platform/app/web/FetchAnswer.hpp"

namespace cc {

namespace {

// The browser gives 0 when the server declares no length, so an unknown length and a declared 0
// both come out as nothing.
std::optional<std::uint64_t> declaredLength(const emscripten_fetch_t* fetch) {
    if (fetch->totalBytes == 0) return std::nullopt;
    return fetch->totalBytes;
}

}  // namespace

FetchWebBackend::~FetchWebBackend() {
    while (!m_running.empty()) close(m_running.begin()->first);
}

void FetchWebBackend::close(emscripten_fetch_t* fetch) {
    // Erasing drops the Transfer and its hold on the job, so a job still wanted must be moved out
    // before the call, as progress() does.
    m_running.erase(fetch);
    fetch->userData = nullptr;
    // Closing alone would leave the browser's request running into freed memory.
    EM_ASM(
        {
            var x = Fetch.xhrs[$0 - 1];
            if (x) x.abort();
        },
        fetch->id);
    emscripten_fetch_close(fetch);
}

void FetchWebBackend::start(std::shared_ptr<WebJob> job) {
    // An abandoned job makes no request but is still queued, so that the caller gets it back from
    // takeFinished().
    if (job->abandoned) {
        job->result.error = WebError::Cancelled;
        m_finished.push_back(std::move(job));
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(job->limits.totalTimeoutMs);
    attr.onsuccess = &FetchWebBackend::onDone;
    attr.onerror = &FetchWebBackend::onDone;
    attr.onprogress = &FetchWebBackend::onProgress;
    attr.userData = this;
    Transfer transfer{std::move(job), emscripten_get_now()};
    // The browser may call onDone inside emscripten_fetch, before the handle is in m_running;
    // finish() then reaches this local Transfer through m_starting, which is cleared as soon as
    // the call returns.
    m_starting = &transfer;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, transfer.job->url.c_str());
    m_starting = nullptr;
    if (!transfer.job) {  // failed at once, and finished
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);
        return;
    }
    m_running.emplace(fetch, std::move(transfer));
}

void FetchWebBackend::takeFinished(std::vector<std::shared_ptr<WebJob>>& out) {
    for (auto& job : m_finished) out.push_back(std::move(job));
    m_finished.clear();
}

void FetchWebBackend::onDone(emscripten_fetch_t* fetch) {
    if (auto* backend = static_cast<FetchWebBackend*>(fetch->userData)) backend->finish(fetch);
}

void FetchWebBackend::onProgress(emscripten_fetch_t* fetch) {
    if (auto* backend = static_cast<FetchWebBackend*>(fetch->userData)) backend->progress(fetch);
}

void FetchWebBackend::progress(emscripten_fetch_t* fetch) {
    const auto it = m_running.find(fetch);
    if (it == m_running.end()) return;
    std::shared_ptr<WebJob>& job = it->second.job;
    const std::uint64_t received = fetch->dataOffset + fetch->numBytes;
    if (!job->abandoned && !fetchOverCap(*job, received, declaredLength(fetch))) return;
    // Taken out before close(), which erases the map entry that `job` refers into.
    std::shared_ptr<WebJob> ended = std::move(job);
    if (ended->abandoned) {
        ended->result.error = WebError::Cancelled;
    } else {
        FetchAnswer answer;
        answer.status = fetch->status;
        answer.declaredLength = declaredLength(fetch);
        answer.overCap = true;
        applyFetchAnswer(*ended, std::move(answer));
    }
    close(fetch);
    m_finished.push_back(std::move(ended));
}

void FetchWebBackend::finish(emscripten_fetch_t* fetch) {
    Transfer* transfer = m_starting;
    const auto it = m_running.find(fetch);
    if (it != m_running.end()) transfer = &it->second;
    if (!transfer || !transfer->job) return;
    std::shared_ptr<WebJob> job = std::move(transfer->job);
    const double elapsed = emscripten_get_now() - transfer->startedMs;
    if (job->abandoned) {
        job->result.error = WebError::Cancelled;
    } else {
        // The browser reports a failed transport as status 0, a closed one as -1.
        const bool failed = fetch->status == 0 || fetch->status == 0xffff;
        FetchAnswer answer;
        answer.failed = failed;
        answer.status = failed ? 0 : fetch->status;
        if (fetch->data && fetch->numBytes > 0)
            answer.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        answer.declaredLength = declaredLength(fetch);
        // A failure counts as a timeout by the clock: with a limit of 10000 ms, one after 10003 ms
        // does and one after 200 ms does not.
        answer.timedOut = failed && elapsed >= static_cast<double>(job->limits.totalTimeoutMs);
        // Here the bytes that arrived are measured; the declared length goes only into the answer.
        answer.overCap = fetchOverCap(*job, answer.body.size(), std::nullopt);
        applyFetchAnswer(*job, std::move(answer));
    }
    m_finished.push_back(std::move(job));
    // Done: closing now frees the browser's copy of the body; one failed while
    // starting is closed by start().
    if (it != m_running.end()) {
        m_running.erase(it);
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);
    }
}

std::unique_ptr<WebBackend> makeWebBackend() {
    return std::make_unique<FetchWebBackend>();
}

}  // namespace cc
