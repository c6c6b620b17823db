/*
 * Speaks a text by running two command-line tools in turn, one to synthesise and one to trim and
 * convert, then loads the raw samples. The temporary files have fixed names in workDir, so calls
 * sharing that directory must not overlap. Every failure sets why and returns nothing.
 */
#include "tools/soundgen/Speech.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace soundgen {

namespace {

// Single-quoted for the shell; the phrases and paths are ours, but a quote
// in a build path must not break the command.
std::string quoted(const std::string& s) {
    std::string out = "'";
    // Closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

std::optional<Signal> speak(const SpeechTools& tools, const std::string& text, std::string& why) {
    if (!tools.available()) {
        why = "no speech tools";
        return std::nullopt;
    }
    const std::string spoken = tools.workDir + "/.speech.wav";
    // sox trims silence only from the front, so the sound is reversed, trimmed again and turned
    // back.
    const std::string raw = tools.workDir + "/.speech.raw";
    // A bright child-friendly voice; louder than -a 120 clips.
    const bool ok =
        run(quoted(tools.espeak) + " -v en-us+f3 -s 150 -p 75 -a 120 -w " + quoted(spoken) + " " +
            quoted(text)) &&
        run(quoted(tools.sox) + " " + quoted(spoken) + " -t raw -r 44100 -e signed -b 16 -c 1 -L " +
            quoted(raw) +
            " silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse pitch 150 norm -3");
    std::remove(spoken.c_str());
    if (!ok) {
        std::remove(raw.c_str());
        why = "speech synthesis failed";
        return std::nullopt;
    }
    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    in.close();
    std::remove(raw.c_str());
    // 0.1 s is 4410 samples of two bytes, so anything under 8820 bytes counts as empty.
    if (bytes.size() < 2 * samples(0.1)) {
        why = "speech came out empty";
        return std::nullopt;
    }
    Signal out(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto lo = static_cast<std::uint8_t>(bytes[2 * i]);
        const auto hi = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        // The int16_t cast restores the sign: bytes 00 80 make 0x8000, which is -32768 and becomes
        // -1.0.
        out[i] = static_cast<float>(static_cast<std::int16_t>(lo | (hi << 8))) / 32768.0f;
    }
    return out;
}

}  // namespace soundgen
