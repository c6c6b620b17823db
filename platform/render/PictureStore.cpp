/*
 * Checks, decodes and keeps pictures by name. loadLater() starts a job, and pump() later collects
 * it, stores the pixels through put() and wakes the waiting routine; load() does the same work at
 * once, without a job. m_pending counts the jobs that pump() has yet to hand back, including those
 * refused before decoding.
 */
#include "platform/render/PictureStore.hpp"

#include "platform/core/Timeline.hpp"
#include "platform/render/PictureJob.hpp"

namespace cc {

PictureStore::PictureStore() = default;

PictureStore::~PictureStore() {
    // The decoding refers to the decoder, so it has to go first, whatever the order of the
    // members.
    m_decoding.reset();
}

void PictureStore::setDecoder(std::unique_ptr<PictureDecoder> decoder) {
    m_decoding.reset();
    // Jobs held by the old decoding will not come back, so only the early failures still count:
    // three pending with one of them refused become one.
    m_pending = m_failedEarly.size();
    m_decoder = std::move(decoder);
}

void PictureStore::setDecoding(std::unique_ptr<PictureDecoding> decoding) {
    m_decoding = std::move(decoding);
    m_pending = m_failedEarly.size();
}

namespace {

// Whether decoded pixels match the header they were checked against.
std::string mismatch(const Picture& p, const PictureHeader& h) {
    // Four bytes a pixel: a 2 x 3 picture must bring exactly 24.
    if (p.width != h.width || p.height != h.height ||
        p.rgba.size() != std::size_t(p.width) * std::size_t(p.height) * 4)
        return "the decoded picture does not match its header";
    return {};
}

}  // namespace

std::shared_ptr<PictureJob> PictureStore::loadLater(std::string bytes,
                                                    std::optional<std::uint64_t> declaredLength,
                                                    std::string_view replacing) {
    auto job = std::make_shared<PictureJob>();
    job->replacing = std::string(replacing);
    ++m_pending;
    const PictureCheck check = checkPictureBytes(bytes, declaredLength);
    std::string refusal = check.refusal;
    if (check.header) {
        // The largest allowed picture, 4096 x 4096, comes to 67108864 bytes. The budget is
        // compared with this one picture, not with the sum of those stored.
        const std::size_t pixels =
            std::size_t(check.header->width) * std::size_t(check.header->height) * 4;
        if (pixels > m_budget)
            refusal = "it would decode to " + std::to_string(pixels) +
                      " bytes, more than the budget of " + std::to_string(m_budget);
        else if (!m_decoder)
            refusal = "no picture decoder is installed";
    }
    if (!refusal.empty()) {
        // The caller has not suspended on the job yet, so there is no token to wake. The refusal
        // waits for pump() like any other result.
        job->load.error = std::move(refusal);
        m_failedEarly.push_back(job);
        return job;
    }
    job->header = *check.header;
    job->bytes = std::move(bytes);
    if (!m_decoding) m_decoding = makePictureDecoding(*m_decoder);
    m_decoding->start(job);
    return job;
}

void PictureStore::pump(Timeline& timeline) {
    std::vector<std::shared_ptr<PictureJob>> finished;
    // Early failures are delivered ahead of decoded jobs. One added during the loop waits for the
    // next pump().
    finished.swap(m_failedEarly);
    if (m_decoding) m_decoding->takeFinished(finished);
    for (const auto& job : finished) {
        if (m_pending > 0) --m_pending;
        job->finished = true;
        // A stale token (the routine ended meanwhile) wakes nothing, and its picture is not kept.
        if (job->abandoned || !job->waiter) continue;
        // A job refused early already has its error and goes straight to the wake.
        if (job->load.error.empty()) {
            DecodedPicture& d = job->decoded;
            if (!d.picture)
                job->load.error = d.error.empty() ? "the picture did not decode" : d.error;
            else
                job->load.error = mismatch(*d.picture, job->header);
            if (job->load.error.empty())
                job->load.name = put(std::move(*d.picture), job->replacing);
            // Frees what is left of the decoding now, as the routine may hold the job for longer.
            d = {};
        }
        // Comes last, because the routine takes job->load when it resumes.
        timeline.wake(*job->waiter);
    }
}

void PictureStore::finishStarted() {
    if (m_decoding) m_decoding->finishStarted();
}

const Picture* PictureStore::find(std::string_view name) const {
    const auto it = m_pictures.find(name);
    return it == m_pictures.end() ? nullptr : &it->second;
}

std::string PictureStore::put(Picture picture, std::string_view replacing) {
    picture.version = m_nextVersion++;
    if (!replacing.empty()) {
        if (const auto it = m_pictures.find(replacing); it != m_pictures.end()) {
            // Replacing keeps the name, so its holders find the new pixels under a new version. An
            // unknown name falls through and gets a fresh one.
            it->second = std::move(picture);
            return it->first;
        }
    }
    // '#' keeps generated names apart from sprite names.
    std::string name = "picture#" + std::to_string(m_nextName++);
    m_pictures.emplace(name, std::move(picture));
    return name;
}

PictureLoad PictureStore::load(std::string_view bytes, std::optional<std::uint64_t> declaredLength,
                               std::string_view replacing) {
    // Runs the same checks before the decoder sees the bytes; failures return an empty name and
    // the reason.
    const PictureCheck check = checkPictureBytes(bytes, declaredLength);
    if (!check.header) return {{}, check.refusal};
    if (!m_decoder) return {{}, "no picture decoder is installed"};
    DecodedPicture decoded = m_decoder->decode(bytes, *check.header);
    if (!decoded.picture)
        return {{}, decoded.error.empty() ? "the picture did not decode" : decoded.error};
    if (std::string why = mismatch(*decoded.picture, *check.header); !why.empty()) return {{}, why};
    return {put(std::move(*decoded.picture), replacing), {}};
}

bool PictureStore::remove(std::string_view name) {
    const auto it = m_pictures.find(name);
    if (it == m_pictures.end()) return false;
    m_pictures.erase(it);
    return true;
}

}  // namespace cc
