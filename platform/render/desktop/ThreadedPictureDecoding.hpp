#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/PictureJob.hpp"

namespace cc {

// Decodes one picture at a time on one worker thread, started at the first
// job, so at most one decode's memory is in use however many arrive.
// Destroying it stops the worker after the decode under way; the jobs still
// queued are dropped. The decoder must outlive it.
class ThreadedPictureDecoding final : public PictureDecoding {
public:
    explicit ThreadedPictureDecoding(PictureDecoder& decoder);
    ~ThreadedPictureDecoding() override;

    void start(std::shared_ptr<PictureJob> job) override;
    void takeFinished(std::vector<std::shared_ptr<PictureJob>>& out) override;
    void finishStarted() override;

private:
    void work();

    PictureDecoder& m_decoder;
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_decoded;
    std::deque<std::shared_ptr<PictureJob>> m_queue;
    std::vector<std::shared_ptr<PictureJob>> m_finished;
    bool m_decoding = false;
    bool m_stopping = false;
    std::thread m_worker;
};

}  // namespace cc
