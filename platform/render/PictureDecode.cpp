/*
 * Lets a routine wait for a picture: suspending leaves its token in the job, with which
 * PictureStore::pump() wakes it.
 */
#include "platform/render/PictureDecode.hpp"

#include "platform/core/Timeline.hpp"

namespace cc {

// A moved-from object has no job, and a finished job no longer needs the mark.
PictureDecode::~PictureDecode() {
    if (m_job && !m_job->finished) m_job->abandoned = true;
}

void PictureDecode::await_suspend(Routine::Handle h) {
    Timeline& timeline = *h.promise().timeline;
    m_job->waiter = timeline.tokenOf(h.promise().slot);
    timeline.park(h.promise().slot);
}

PictureDecode decodePicture(PictureStore& store, std::string bytes,
                            std::optional<std::uint64_t> declaredLength,
                            std::string_view replacing) {
    return PictureDecode(store.loadLater(std::move(bytes), declaredLength, replacing));
}

}  // namespace cc
