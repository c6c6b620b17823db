#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace cctest {

// A 440 Hz tone as a 44.1 kHz 16-bit stereo WAV.
inline void writeTone(const std::filesystem::path& path, double seconds) {
    const auto frames = static_cast<std::uint32_t>(seconds * 44100);
    std::ofstream out(path, std::ios::binary);
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    out.write("RIFF", 4);
    // Counts the bytes after this field: 36 of header and four per frame. One second is 44100
    // frames, so 176436 here and 176400 for the data.
    put(36 + frames * 4, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);
    put(2, 2);
    put(44100, 4);
    put(44100 * 4, 4);
    put(4, 2);
    put(16, 2);
    out.write("data", 4);
    put(frames * 4, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / 44100));
        put(static_cast<std::uint16_t>(v), 2);
        put(static_cast<std::uint16_t>(v), 2);
    }
}

// The same tone as Ogg Vorbis, encoded by sox as the build encodes the
// game's sounds. False when sox could not.
inline bool writeOggTone(const std::filesystem::path& path, double seconds) {
    const std::filesystem::path wav = path.string() + ".tone.wav";
    writeTone(wav, seconds);
    const std::string cmd = std::string("'") + CC_SOX + "' '" + wav.string() + "' -C 4 '" +
                            path.string() + "' 2>/dev/null";
    const bool ok = std::system(cmd.c_str()) == 0;
    std::error_code ec;
    std::filesystem::remove(wav, ec);
    return ok;
}

}  // namespace cctest
