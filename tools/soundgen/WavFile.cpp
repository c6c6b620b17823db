/*
 * Turns two float channels into a RIFF header followed by interleaved 16-bit samples, writing each
 * number low byte first so the file is the same on any host.
 */
#include "tools/soundgen/WavFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace soundgen {

namespace {

void put16(std::ofstream& out, std::uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

std::int16_t toPcm(float v) {
    // Clamped before scaling, so loud input flattens instead of wrapping to the opposite sign; -1
    // becomes -32767.
    const float clamped = std::clamp(v, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

}  // namespace

bool writeWav(const std::string& path, const Stereo& sound, std::string& error) {
    // The longer channel sets the length; the shorter one is padded with silence below.
    const std::size_t frames = std::max(sound.left.size(), sound.right.size());
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * 4);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 more header bytes, then the samples.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 2);
    put32(out, kRate);
    put32(out, kRate * 4);
    put16(out, 4);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (std::size_t i = 0; i < frames; ++i) {
        put16(out, static_cast<std::uint16_t>(toPcm(i < sound.left.size() ? sound.left[i] : 0)));
        put16(out, static_cast<std::uint16_t>(toPcm(i < sound.right.size() ? sound.right[i] : 0)));
    }
    // Closing flushes the buffer, so a write that fails only at the end still shows in the test
    // below.
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace soundgen
