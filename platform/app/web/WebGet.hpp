#pragma once

#include <memory>
#include <string>

#include "platform/app/web/WebJob.hpp"
#include "platform/core/Routine.hpp"

namespace cc {

class Core;

// `auto r = co_await webGet(core, url, WebBody::Text);` inside a routine:
// the request starts when webGet is called and the routine resumes, on the
// main thread, in the frame after the answer arrived. If the routine ends
// first (its component is destroyed), the result is dropped.
class WebGet {
public:
    explicit WebGet(std::shared_ptr<WebJob> job) : m_job(std::move(job)) {}
    ~WebGet();
    WebGet(WebGet&& other) noexcept = default;
    WebGet& operator=(WebGet&&) = delete;
    WebGet(const WebGet&) = delete;
    WebGet& operator=(const WebGet&) = delete;

    [[nodiscard]] bool await_ready() const noexcept { return m_job->finished; }
    void await_suspend(Routine::Handle h);
    [[nodiscard]] WebResult await_resume();

private:
    std::shared_ptr<WebJob> m_job;
};

[[nodiscard]] WebGet webGet(Core& core, std::string url, WebBody body = WebBody::Text);

}  // namespace cc
