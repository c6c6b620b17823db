/*
 * Checks web requests, passes the good ones to a back end and brings results back to waiting
 * routines. request() either fails a job at once into m_failedEarly or starts it in the back end.
 * pump() gathers both kinds, marks each job finished and wakes its waiter, so an early failure is
 * delivered the same way as an answer.
 */
#include "platform/app/web/WebClient.hpp"

#include "platform/app/App.hpp"
#include "platform/app/UrlCheck.hpp"
#include "platform/core/Core.hpp"

namespace cc {

namespace {

// Only plain web addresses are fetched; the store's market:// form is for opening.
std::optional<std::string> fetchRefusal(std::string_view url) {
    if (auto why = urlRefusal(url)) return why;
    const std::string_view scheme = url.substr(0, url.find(':'));
    if (scheme.size() == 4 || scheme.size() == 5) {
        std::string s(scheme);
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (s == "http" || s == "https") return std::nullopt;
    }
    return "only http and https addresses are fetched";
}

}  // namespace

WebClient::WebClient(Core& core) : m_core(core) {}

WebClient::~WebClient() = default;

void WebClient::setBackend(std::unique_ptr<WebBackend> backend) {
    m_backend = std::move(backend);
    // Early failures belong to no back end and are still delivered by pump(), so the count
    // restarts from them.
    m_pending = m_failedEarly.size();
}

std::shared_ptr<WebJob> WebClient::request(std::string url, WebBody body) {
    auto job = std::make_shared<WebJob>();
    job->url = std::move(url);
    job->body = body;
    job->limits = m_limits;
    // Counted before the checks, because pump() takes one off for early failures too.
    ++m_pending;
    if (auto why = fetchRefusal(job->url)) {
        job->result.done = true;
        job->result.error = WebError::BadUrl;
        job->result.detail = *why;
        m_failedEarly.push_back(job);
        return job;
    }
    if (m_core.service<App>().reachability() == Reachability::NotReachable) {
        job->result.done = true;
        job->result.error = WebError::NoConnection;
        job->result.detail = "the device is offline";
        m_failedEarly.push_back(job);
        return job;
    }
    if (!m_backend) m_backend = makeWebBackend();
    ++m_sent;
    m_backend->start(job);
    return job;
}

void WebClient::finishStarted() {
    if (m_backend) m_backend->finishStarted();
}

void WebClient::pump() {
    m_finished.clear();
    // The swap puts early failures first and leaves their list empty for new requests.
    m_finished.swap(m_failedEarly);
    if (m_backend) m_backend->takeFinished(m_finished);
    for (const auto& job : m_finished) {
        if (m_pending > 0) --m_pending;
        job->finished = true;
        // A stale token (the routine ended meanwhile) wakes nothing.
        if (job->waiter && !job->abandoned) m_core.timeline().wake(*job->waiter);
    }
    m_finished.clear();
}

}  // namespace cc
