/*
 * Runs one decode and leaves its outcome in the job, turning a std::exception from the decoder
 * into an error text.
 */
#include "platform/render/PictureJob.hpp"

#include <exception>

namespace cc {

void decodeJob(PictureJob& job, PictureDecoder& decoder) {
    if (job.abandoned) {
        job.decoded.error = "nobody waits for the picture any more";
        return;
    }
    try {
        job.decoded = decoder.decode(job.bytes, job.header);
    } catch (const std::exception& e) {
        job.decoded = {std::nullopt, std::string("the picture did not decode: ") + e.what()};
    }
}

}  // namespace cc
