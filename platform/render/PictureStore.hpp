#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/PictureHeader.hpp"

namespace cc {

class PictureDecoding;
struct PictureJob;
class Timeline;

// Pixel bytes one downloaded picture may decode to: a decode takes about
// twice that at its peak, and one runs at a time.
inline constexpr std::size_t kPictureDecodeBudget =
    std::size_t(kMaxPictureSide) * std::size_t(kMaxPictureSide) * 4;

// A decoded picture: rows top to bottom, 4 bytes a pixel in R, G, B, A order,
// straight alpha. `version` changes whenever the picture under a name is
// replaced, so a drawer knows to upload it again.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t version = 0;
};

struct DecodedPicture {
    std::optional<Picture> picture;
    std::string error;
};

// Turns checked PNG or JPEG bytes into pixels (the SDL back end has one).
class PictureDecoder {
public:
    PictureDecoder() = default;
    virtual ~PictureDecoder() = default;
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    [[nodiscard]] virtual DecodedPicture decode(std::string_view bytes,
                                                const PictureHeader& header) = 0;
};

// The name a picture was stored under, or why it was not.
struct PictureLoad {
    std::string name;
    std::string error;
    [[nodiscard]] bool ok() const { return !name.empty(); }
};

// Pictures made at run time (downloads), by generated name. A raw image's
// `texture` names one of them.
class PictureStore {
public:
    PictureStore();
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // Drops decodes still running in the old one.
    void setDecoder(std::unique_ptr<PictureDecoder> decoder);
    // Replaces where loadLater() decodes (by default one worker thread, made
    // at the first picture); decodes still running in the old one are dropped.
    void setDecoding(std::unique_ptr<PictureDecoding> decoding);
    // Applies to pictures handed over from now on.
    void setDecodeBudget(std::size_t pixelBytes) { m_budget = pixelBytes; }
    [[nodiscard]] bool hasDecoder() const { return m_decoder != nullptr; }

    // Null when no picture has that name. Valid until the name is replaced or removed.
    [[nodiscard]] const Picture* find(std::string_view name) const;
    // Stores the picture and returns its name: `replacing` when that names a
    // stored picture (replaced in place, with a new version), else a new name.
    std::string put(Picture picture, std::string_view replacing = {});
    // Checks the bytes (see checkPictureBytes), decodes and stores them.
    [[nodiscard]] PictureLoad load(std::string_view bytes,
                                   std::optional<std::uint64_t> declaredLength,
                                   std::string_view replacing = {});
    // Checks the bytes as load() does, and the decoded size against the
    // budget, then decodes them away from the frame; the result is stored
    // and handed to the awaiting routine by pump() (see PictureDecode.hpp).
    [[nodiscard]] std::shared_ptr<PictureJob> loadLater(std::string bytes,
                                                        std::optional<std::uint64_t> declaredLength,
                                                        std::string_view replacing = {});
    // Stores decoded pictures and wakes their routines; the engine calls it
    // once a frame before routines run.
    void pump(Timeline& timeline);
    // Blocks until every picture handed over so far can be taken by the next
    // pump(); a headless run's frames only.
    void finishStarted();
    // Pictures handed to loadLater() and not delivered yet.
    [[nodiscard]] std::size_t pending() const { return m_pending; }

    bool remove(std::string_view name);
    [[nodiscard]] std::size_t size() const { return m_pictures.size(); }

private:
    std::unique_ptr<PictureDecoder> m_decoder;
    // After the decoder: it goes first, so its worker never outlives the decoder.
    std::unique_ptr<PictureDecoding> m_decoding;
    std::vector<std::shared_ptr<PictureJob>> m_failedEarly;
    std::size_t m_pending = 0;
    std::size_t m_budget = kPictureDecodeBudget;
    std::map<std::string, Picture, std::less<>> m_pictures;
    std::uint64_t m_nextName = 1;
    std::uint64_t m_nextVersion = 1;
};

}  // namespace cc
