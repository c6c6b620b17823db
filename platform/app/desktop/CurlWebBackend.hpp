#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/app/web/WebBackend.hpp"

namespace cc {

// HTTP GETs with libcurl on one worker thread that runs all transfers side by
// side. Only http and https, with the job's timeouts and size caps, no signals.
// Destroying the back end stops the worker; unfinished jobs are dropped.
class CurlWebBackend final : public WebBackend {
public:
    // Throws std::runtime_error when libcurl cannot be set up.
    CurlWebBackend();
    ~CurlWebBackend() override;

    void start(std::shared_ptr<WebJob> job) override;
    void takeFinished(std::vector<std::shared_ptr<WebJob>>& out) override;
    void finishStarted() override;

private:
    struct Transfer;
    void run();
    void begin(std::shared_ptr<WebJob> job, std::vector<std::unique_ptr<Transfer>>& active);
    void complete(Transfer& transfer, int code);
    void hand(std::shared_ptr<WebJob> job);

    void* m_multi = nullptr;  // CURLM*, kept out of the header
    std::mutex m_mutex;
    std::vector<std::shared_ptr<WebJob>> m_incoming;
    std::vector<std::shared_ptr<WebJob>> m_finished;
    std::size_t m_unfinished = 0;  // started and not handed back yet
    std::condition_variable m_handed;
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
};

}  // namespace cc
