/*
 * Decodes pictures on the calling thread, in the order they were started: start() only queues, and
 * each takeFinished() decodes at most one job before handing over all finished ones.
 */
#include "platform/render/browser/MainLoopPictureDecoding.hpp"

#include <exception>
#include <string>
#include <utility>

namespace cc {

void MainLoopPictureDecoding::start(std::shared_ptr<PictureJob> job) {
    m_queue.push_back(std::move(job));
}

void MainLoopPictureDecoding::takeFinished(std::vector<std::shared_ptr<PictureJob>>& out) {
    decodeNext();
    for (auto& job : m_finished) out.push_back(std::move(job));
    m_finished.clear();
}

void MainLoopPictureDecoding::finishStarted() {
    while (!m_queue.empty()) decodeNext();
}

void MainLoopPictureDecoding::decodeNext() {
    if (m_queue.empty()) return;
    std::shared_ptr<PictureJob> job = std::move(m_queue.front());
    m_queue.pop_front();
    decodeJob(*job, m_decoder);
    // The encoded bytes are no longer needed after decoding.
    job->bytes = {};
    m_finished.push_back(std::move(job));
}

}  // namespace cc
