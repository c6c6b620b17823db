/*
 * Jobs pass from m_queue through the single worker to m_finished, where takeFinished() collects
 * them; m_mutex guards both lists and the two flags, and is free while a picture decodes.
 */
#include "platform/render/desktop/ThreadedPictureDecoding.hpp"

#include <exception>
#include <string>
#include <utility>

namespace cc {

ThreadedPictureDecoding::ThreadedPictureDecoding(PictureDecoder& decoder) : m_decoder(decoder) {}

ThreadedPictureDecoding::~ThreadedPictureDecoding() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_queued.notify_all();
    // The lock is released by now, since the worker must take it to see m_stopping.
    if (m_worker.joinable()) m_worker.join();
}

void ThreadedPictureDecoding::start(std::shared_ptr<PictureJob> job) {
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(job));
        if (!m_worker.joinable()) m_worker = std::thread([this] { work(); });
    }
    m_queued.notify_all();
}

void ThreadedPictureDecoding::takeFinished(std::vector<std::shared_ptr<PictureJob>>& out) {
    const std::lock_guard lock(m_mutex);
    for (auto& job : m_finished) out.push_back(std::move(job));
    m_finished.clear();
}

void ThreadedPictureDecoding::finishStarted() {
    std::unique_lock lock(m_mutex);
    // The job being decoded has left the queue already, so an empty queue alone does not mean
    // done.
    m_decoded.wait(lock, [this] { return m_queue.empty() && !m_decoding; });
}

void ThreadedPictureDecoding::work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) break;
        std::shared_ptr<PictureJob> job = std::move(m_queue.front());
        m_queue.pop_front();
        m_decoding = true;
        lock.unlock();
        decodeJob(*job, m_decoder);
        job->bytes = {};  // the compressed bytes are not needed any more
        lock.lock();
        m_finished.push_back(std::move(job));
        m_decoding = false;
        m_decoded.notify_all();
    }
    // With the queue emptied, the condition finishStarted() waits for holds, though these jobs
    // were never decoded.
    m_queue.clear();
    m_decoded.notify_all();
}

}  // namespace cc
