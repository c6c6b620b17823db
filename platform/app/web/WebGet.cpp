/*
 * Lets a routine wait for a web job: suspending stores its token in the job and parks it, until
 * WebClient::pump() wakes that token.
 */
#include "platform/app/web/WebGet.hpp"

#include "platform/app/web/WebClient.hpp"
#include "platform/core/Core.hpp"

namespace cc {

WebGet::~WebGet() {
    // A moved-from WebGet holds no job.
    if (m_job && !m_job->finished) m_job->abandoned = true;
}

void WebGet::await_suspend(Routine::Handle h) {
    Timeline& timeline = *h.promise().timeline;
    m_job->waiter = timeline.tokenOf(h.promise().slot);
    timeline.park(h.promise().slot);
}

WebResult WebGet::await_resume() {
    return std::move(m_job->result);
}

WebGet webGet(Core& core, std::string url, WebBody body) {
    return WebGet(core.service<WebClient>().request(std::move(url), body));
}

}  // namespace cc
