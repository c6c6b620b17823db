#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Routine.hpp"
#include "platform/render/PictureStore.hpp"

namespace cc {

// One picture to decode, shared by the store, its decoding and the awaiting
// routine, so that whichever lets go first leaves the others a valid object.
struct PictureJob {
    std::string bytes;
    PictureHeader header;
    std::string replacing;
    // Set when the waiting routine is gone: the decoding may skip it.
    std::atomic<bool> abandoned{false};
    // Written by the decoding before it hands the job back.
    DecodedPicture decoded;

    // Main thread only.
    bool finished = false;
    PictureLoad load;
    std::optional<RoutineToken> waiter;
};

// Decodes the job's bytes into it, or says why not: a picture the waiting
// routine no longer wants is skipped, and one that breaks the decoder is a
// failed load, never an exception out of a worker or a frame.
void decodeJob(PictureJob& job, PictureDecoder& decoder);

// Decodes jobs away from the frame. A threaded one decodes on a worker; a
// single-threaded one may decode inside takeFinished(). Either way jobs come
// back only through takeFinished(), on the main thread.
class PictureDecoding {
public:
    PictureDecoding() = default;
    virtual ~PictureDecoding() = default;
    PictureDecoding(const PictureDecoding&) = delete;
    PictureDecoding& operator=(const PictureDecoding&) = delete;

    virtual void start(std::shared_ptr<PictureJob> job) = 0;
    // Appends the jobs decoded since the last call, in the order they were started.
    virtual void takeFinished(std::vector<std::shared_ptr<PictureJob>>& out) = 0;
    // Blocks until every job started so far is ready for takeFinished().
    virtual void finishStarted() {}
};

// The form this build decodes with: a worker thread on the desktop, the main
// loop in the browser. The decoder must outlive it.
[[nodiscard]] std::unique_ptr<PictureDecoding> makePictureDecoding(PictureDecoder& decoder);

}  // namespace cc
