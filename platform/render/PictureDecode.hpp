#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Routine.hpp"
#include "platform/render/PictureJob.hpp"

namespace cc {

// `PictureLoad p = co_await decodePicture(store, bytes, length);` inside a
// routine: the picture decodes away from the frame and the routine resumes,
// on the main thread, once it is stored (or refused). If the routine ends
// first, the picture is dropped.
class PictureDecode {
public:
    explicit PictureDecode(std::shared_ptr<PictureJob> job) : m_job(std::move(job)) {}
    ~PictureDecode();
    PictureDecode(PictureDecode&& other) noexcept = default;
    PictureDecode& operator=(PictureDecode&&) = delete;
    PictureDecode(const PictureDecode&) = delete;
    PictureDecode& operator=(const PictureDecode&) = delete;

    [[nodiscard]] bool await_ready() const noexcept { return m_job->finished; }
    void await_suspend(Routine::Handle h);
    [[nodiscard]] PictureLoad await_resume() { return std::move(m_job->load); }

private:
    std::shared_ptr<PictureJob> m_job;
};

[[nodiscard]] PictureDecode decodePicture(PictureStore& store, std::string bytes,
                                          std::optional<std::uint64_t> declaredLength,
                                          std::string_view replacing = {});

}  // namespace cc
