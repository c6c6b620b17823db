#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/render/PictureJob.hpp"

namespace cc {

// Decodes on the main loop, for a page without threads: one picture each time
// the store pumps, so a frame pays for at most one decode. finishStarted()
// decodes all that wait. The decoder must outlive it.
class MainLoopPictureDecoding final : public PictureDecoding {
public:
    explicit MainLoopPictureDecoding(PictureDecoder& decoder) : m_decoder(decoder) {}

    void start(std::shared_ptr<PictureJob> job) override;
    void takeFinished(std::vector<std::shared_ptr<PictureJob>>& out) override;
    void finishStarted() override;

private:
    void decodeNext();

    PictureDecoder& m_decoder;
    std::deque<std::shared_ptr<PictureJob>> m_queue;
    std::vector<std::shared_ptr<PictureJob>> m_finished;
};

}  // namespace cc
