#include "platform/audio/sdl/OggVorbisLength.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace cc {

namespace {

constexpr std::size_t kPageHeader = 27;  // before the segment table
// A page is at most its header, 255 segment sizes and 255 segments of 255 bytes.
constexpr std::size_t kLongestPage = kPageHeader + 255 + 255 * 255;

std::uint64_t littleEndian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

bool isPageAt(const std::vector<unsigned char>& b, std::size_t at) {
    return at + kPageHeader <= b.size() && std::memcmp(&b[at], "OggS", 4) == 0 && b[at + 4] == 0;
}

// The page's whole length, or 0 when it does not fit in the bytes.
std::size_t pageLength(const std::vector<unsigned char>& b, std::size_t at) {
    const std::size_t segments = b[at + 26];
    if (at + kPageHeader + segments > b.size()) return 0;
    std::size_t length = kPageHeader + segments;
    for (std::size_t i = 0; i < segments; ++i) length += b[at + kPageHeader + i];
    return at + length <= b.size() ? length : 0;
}

std::vector<unsigned char> readAt(std::ifstream& in, std::streamoff from, std::size_t count) {
    std::vector<unsigned char> bytes(count);
    in.seekg(from);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    in.clear();
    return bytes;
}

}  // namespace

double oggVorbisSeconds(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    const std::vector<unsigned char> first = readAt(in, 0, kLongestPage);
    // The first page holds the identification header alone: type 1, "vorbis",
    // a version, the channels, then the rate.
    constexpr std::size_t kRateInPacket = 12;
    if (!isPageAt(first, 0) || pageLength(first, 0) == 0 || first[26] == 0) {
        why = "not an Ogg file";
        return -1;
    }
    const std::size_t packet = kPageHeader + first[26];
    if (first[kPageHeader] < kRateInPacket + 4 ||
        std::memcmp(&first[packet], "\x01vorbis", 7) != 0) {
        why = "not an Ogg Vorbis stream";
        return -1;
    }
    const std::uint64_t rate = littleEndian(&first[packet + kRateInPacket], 4);
    if (rate == 0) {
        why = "no sample rate in the header";
        return -1;
    }

    // The stream's last page (its end flag set; a cut file has none) says how
    // many samples came before its end.
    constexpr unsigned char kEndOfStream = 0x04;
    const auto tailSize = static_cast<std::size_t>(std::min<std::streamoff>(size, kLongestPage));
    const std::vector<unsigned char> tail =
        readAt(in, size - static_cast<std::streamoff>(tailSize), tailSize);
    for (std::size_t at = tail.size(); at-- > 0;) {
        if (!isPageAt(tail, at) || (tail[at + 5] & kEndOfStream) == 0 || pageLength(tail, at) == 0)
            continue;
        const std::uint64_t granule = littleEndian(&tail[at + 6], 8);
        if (granule == ~std::uint64_t{0}) break;
        return static_cast<double>(granule) / static_cast<double>(rate);
    }
    why = "no end of the stream (a cut file?)";
    return -1;
}

}  // namespace cc
