/*
 * Adds a trailer to a QOI encoding and later checks it and takes it off. sealRaster() and
 * unsealRaster() must agree on the layout: mark at 0, length at 4, checksum at 8, numbers
 * little-endian. The checks run from the size upwards, because the later ones index bytes that the
 * first has shown to exist.
 */
#include "platform/render/sdl/KeptRaster.hpp"

#include <algorithm>
#include <array>

namespace cc {

namespace {

constexpr std::array<std::uint8_t, 4> kTrailerMark{'c', 'c', 'r', '1'};
constexpr std::array<std::uint8_t, 8> kQoiEndMark{0, 0, 0, 0, 0, 0, 0, 1};
constexpr std::size_t kQoiHeaderBytes = 14;

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Reads the first four bytes and ignores the rest, so the span must hold at least four.
std::uint32_t littleEndian(std::span<const std::uint8_t> at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// QOI stores its width and height this way round, unlike the trailer's numbers.
std::uint32_t bigEndian(std::span<const std::uint8_t> at) {
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
           static_cast<std::uint32_t>(at[2]) << 8 | static_cast<std::uint32_t>(at[3]);
}

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xffffffffu;
    for (const std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

std::vector<std::uint8_t> sealRaster(std::vector<std::uint8_t> qoi) {
    // Length and checksum are taken before the trailer is added, as they cover the encoding alone.
    // An empty encoding comes out as the bare 12 bytes, which the disk cache takes as a failure.
    const std::uint32_t length = static_cast<std::uint32_t>(qoi.size());
    const std::uint32_t check = crc32(qoi);
    qoi.insert(qoi.end(), kTrailerMark.begin(), kTrailerMark.end());
    putLittleEndian(qoi, length);
    putLittleEndian(qoi, check);
    return qoi;
}

// The result's qoi is a view into the file's bytes, so the caller must keep them while using it.
UnsealedRaster unsealRaster(std::span<const std::uint8_t> file) {
    UnsealedRaster r;
    // The least is 14 + 8 + 12 = 34 bytes.
    if (file.size() < kQoiHeaderBytes + kQoiEndMark.size() + kKeptRasterTrailerBytes) {
        r.problem = "it is too short to be one";
        return r;
    }
    const auto trailer = file.last(kKeptRasterTrailerBytes);
    if (!std::equal(kTrailerMark.begin(), kTrailerMark.end(), trailer.begin())) {
        r.problem = "it does not end in its trailer (cut short?)";
        return r;
    }
    const std::span<const std::uint8_t> qoi = file.first(file.size() - kKeptRasterTrailerBytes);
    if (littleEndian(trailer.subspan(4)) != qoi.size()) {
        r.problem = "its length is not the one it was written with";
        return r;
    }
    if (littleEndian(trailer.subspan(8)) != crc32(qoi)) {
        r.problem = "its checksum does not match";
        return r;
    }
    if (!(qoi[0] == 'q' && qoi[1] == 'o' && qoi[2] == 'i' && qoi[3] == 'f' && qoi[12] == 4)) {
        r.problem = "it is not a QOI raster with alpha";
        return r;
    }
    if (!std::equal(kQoiEndMark.begin(), kQoiEndMark.end(), qoi.last(kQoiEndMark.size()).begin())) {
        r.problem = "its QOI end mark is missing";
        return r;
    }
    r.qoi = qoi;
    // Capped so that a huge unsigned size cannot turn negative as an int.
    r.width = static_cast<int>(std::min<std::uint32_t>(bigEndian(qoi.subspan(4)), 1u << 30));
    r.height = static_cast<int>(std::min<std::uint32_t>(bigEndian(qoi.subspan(8)), 1u << 30));
    return r;
}

}  // namespace cc
