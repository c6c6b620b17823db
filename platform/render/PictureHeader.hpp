#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cc {

// Downloaded pictures are taken only as PNG or JPEG, recognised by their
// first bytes, and only up to these bounds, checked before any decoding.
enum class PictureKind { Png, Jpeg };

inline constexpr int kMaxPictureSide = 4096;
inline constexpr std::size_t kMaxPictureBytes = 4 * 1024 * 1024;

struct PictureHeader {
    PictureKind kind = PictureKind::Png;
    int width = 0;
    int height = 0;
};

// The header, or why the bytes are refused.
struct PictureCheck {
    std::optional<PictureHeader> header;
    std::string refusal;
};

// Reads the kind and the size (PNG IHDR, JPEG SOF) without decoding.
[[nodiscard]] PictureCheck readPictureHeader(std::string_view bytes);
// Everything checked before decoding: not empty, at most kMaxPictureBytes, as
// long as the server declared, PNG or JPEG, each side 1..kMaxPictureSide.
[[nodiscard]] PictureCheck checkPictureBytes(std::string_view bytes,
                                             std::optional<std::uint64_t> declaredLength);

}  // namespace cc
