#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace cc {

// The bytes of a raster kept on disk: its QOI encoding, then a trailer of
// our own (a mark, the encoding's length and its CRC-32), so that a file cut
// short or changed on the disk is told from a good one before it is drawn.
// The QOI reader takes a stream that ends early and draws what it got.
inline constexpr std::size_t kKeptRasterTrailerBytes = 12;

[[nodiscard]] std::uint32_t crc32(std::span<const std::uint8_t> bytes);

[[nodiscard]] std::vector<std::uint8_t> sealRaster(std::vector<std::uint8_t> qoi);

// The QOI encoding inside a kept raster and its size, or why the file is
// not a whole one.
struct UnsealedRaster {
    std::span<const std::uint8_t> qoi;
    int width = 0, height = 0;
    std::string problem;  // empty when whole
};
[[nodiscard]] UnsealedRaster unsealRaster(std::span<const std::uint8_t> file);

}  // namespace cc
