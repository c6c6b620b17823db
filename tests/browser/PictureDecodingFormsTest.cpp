// The two ways pictures decode, the desktop's worker thread and the page's
// main loop, held to the same cases.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/PictureJob.hpp"
#include "platform/render/browser/MainLoopPictureDecoding.hpp"
#include "platform/render/desktop/ThreadedPictureDecoding.hpp"

namespace {

// Fills the picture its header names; a 0-wide one breaks it.
class SizeDecoder final : public cc::PictureDecoder {
public:
    // Counts calls, failed ones included. It is a plain int, so with the worker thread it may be
    // read only after finishStarted() or when no job was started.
    int decodes = 0;
    cc::DecodedPicture decode(std::string_view, const cc::PictureHeader& h) override {
        ++decodes;
        if (h.width == 0) throw std::runtime_error("no width");
        cc::Picture p;
        p.width = h.width;
        p.height = h.height;
        // Four bytes a pixel: a 3 x 2 picture gets 24 bytes.
        p.rgba.assign(std::size_t(h.width) * std::size_t(h.height) * 4, 0x7f);
        return {std::move(p), {}};
    }
};

// One way of decoding under test: the name becomes the suffix of the test's name, and make builds
// a new decoding around a decoder that has to outlive it.
struct Form {
    const char* name;
    std::function<std::unique_ptr<cc::PictureDecoding>(cc::PictureDecoder&)> make;
};

// The bytes only need to be non-empty, so that a test can see them let go; SizeDecoder looks at
// the header alone.
std::shared_ptr<cc::PictureJob> job(int width, int height, bool abandoned = false) {
    auto j = std::make_shared<cc::PictureJob>();
    j->bytes = "bytes";
    j->header.width = width;
    j->header.height = height;
    j->abandoned = abandoned;
    return j;
}

class PictureDecodingFormTest : public ::testing::TestWithParam<Form> {
protected:
    // Starts the jobs, waits for all of them and takes them back.
    std::vector<std::shared_ptr<cc::PictureJob>> run(
        const std::vector<std::shared_ptr<cc::PictureJob>>& jobs) {
        auto decoding = GetParam().make(decoder);
        for (const auto& j : jobs) decoding->start(j);
        // Without this wait the worker thread might still be busy, and the single takeFinished()
        // below could return only some of the jobs.
        decoding->finishStarted();
        std::vector<std::shared_ptr<cc::PictureJob>> out;
        decoding->takeFinished(out);
        return out;
    }
    SizeDecoder decoder;
};

TEST_P(PictureDecodingFormTest, JobsComeBackDecodedInTheOrderTheyStarted) {
    const auto out = run({job(3, 2), job(5, 4), job(1, 1)});
    ASSERT_EQ(out.size(), 3u);
    // Each job has its own width, so a swapped order shows up here.
    const int widths[] = {3, 5, 1};
    for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_TRUE(out[i]->decoded.picture) << i;
        EXPECT_EQ(out[i]->decoded.picture->width, widths[i]);
        EXPECT_TRUE(out[i]->bytes.empty()) << "the compressed bytes are let go";
    }
}

TEST_P(PictureDecodingFormTest, FailuresComeBackAsErrorsNotDecodes) {
    struct Case {
        const char* name;
        std::shared_ptr<cc::PictureJob> job;
        std::string error;
        // An abandoned job must be turned away before it reaches the decoder, hence 0. The
        // throwing one counts 1, because the decoder counts before it throws.
        int decodes;
    };
    const Case cases[] = {
        {"abandoned", job(3, 2, true), "nobody waits for the picture any more", 0},
        {"the decoder throws", job(0, 2), "the picture did not decode: no width", 1},
    };
    for (const Case& c : cases) {
        // Both cases use the fixture's one decoder, so the count has to start again.
        decoder.decodes = 0;
        const auto out = run({c.job});
        ASSERT_EQ(out.size(), 1u) << c.name;
        EXPECT_FALSE(out[0]->decoded.picture) << c.name;
        EXPECT_EQ(out[0]->decoded.error, c.error) << c.name;
        EXPECT_EQ(decoder.decodes, c.decodes) << c.name;
    }
}

TEST_P(PictureDecodingFormTest, NothingComesBackBeforeItIsStarted) {
    auto decoding = GetParam().make(decoder);
    std::vector<std::shared_ptr<cc::PictureJob>> out;
    // With nothing started, both calls have to return at once instead of waiting for a job.
    decoding->takeFinished(out);
    decoding->finishStarted();
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(decoder.decodes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    BothForms, PictureDecodingFormTest,
    ::testing::Values(Form{"WorkerThread",
                           [](cc::PictureDecoder& d) {
                               return std::make_unique<cc::ThreadedPictureDecoding>(d);
                           }},
                      Form{"MainLoop",
                           [](cc::PictureDecoder& d) {
                               return std::make_unique<cc::MainLoopPictureDecoding>(d);
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

// The main loop's own promise: one decode each time the store pumps.
TEST(MainLoopPictureDecoding, EachPumpDecodesOnePicture) {
    SizeDecoder decoder;
    cc::MainLoopPictureDecoding decoding(decoder);
    // Starting only queues here: had start() decoded anything, the first pump below would see more
    // than one decode.
    for (int w : {1, 2, 3}) decoding.start(job(w, 1));
    std::vector<std::shared_ptr<cc::PictureJob>> out;
    for (std::size_t pumps = 1; pumps <= 3; ++pumps) {
        // takeFinished() adds to what out already holds, so its size grows 1, 2, 3 along with the
        // decodes.
        decoding.takeFinished(out);
        EXPECT_EQ(out.size(), pumps);
        EXPECT_EQ(decoder.decodes, static_cast<int>(pumps));
    }
}

}  // namespace
