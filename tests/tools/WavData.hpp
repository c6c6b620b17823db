/*
 * Reads a WAV file whole into memory, then steps from chunk to chunk, taking the header numbers
 * from fmt and the samples from data. Numbers are put together byte by byte in le, so the host's
 * byte order does not matter. A caller gets a filled WavData or nothing at all, never a half-read
 * one.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace cctest {

// A PCM WAV read chunk by chunk, checked independently of the code that wrote it.
struct WavData {
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::int16_t> left, right;  // only filled for 16-bit stereo

    // Counts samples in left, so a file that is not 16-bit stereo gives 0 however long it plays.
    [[nodiscard]] double seconds() const { return rate ? double(left.size()) / rate : 0; }
};

// Works down from the highest byte: 44 AC 00 00 gives 0xAC44, or 44100. The cast to uint8_t stops
// a negative char from spreading its sign bits. The caller must make sure that at + bytes lies
// within b.
inline std::uint32_t le(const std::vector<char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

// Nothing when the file is missing or is not a RIFF WAVE with fmt and data chunks.
inline std::optional<WavData> readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<char> b((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.data(), 4) != "RIFF" ||
        std::string(b.data() + 8, 4) != "WAVE")
        return std::nullopt;
    WavData wav;
    bool haveFmt = false, haveData = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.data() + at, 4);
        const std::size_t size = le(b, at + 4, 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than remain rejects the whole file, which also keeps the
        // reads below in bounds.
        if (body + size > b.size()) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            wav.format = static_cast<int>(le(b, body, 2));
            wav.channels = static_cast<int>(le(b, body + 2, 2));
            wav.rate = static_cast<int>(le(b, body + 4, 4));
            wav.bits = static_cast<int>(le(b, body + 14, 2));
            haveFmt = true;
        } else if (id == "data" && haveFmt) {
            if (wav.channels == 2 && wav.bits == 16)
                for (std::size_t i = body; i + 4 <= body + size; i += 4) {
                    wav.left.push_back(static_cast<std::int16_t>(le(b, i, 2)));
                    wav.right.push_back(static_cast<std::int16_t>(le(b, i + 2, 2)));
                }
            haveData = true;
        }
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next header at
        // 26.
        at = body + size + (size & 1);
    }
    if (!haveFmt || !haveData) return std::nullopt;
    return wav;
}

}  // namespace cctest
