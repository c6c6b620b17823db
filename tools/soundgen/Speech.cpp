/*
 * Turns a phrase into samples by running outside programs through the shell: a synthesiser writes
 * a WAV file, sox trims and converts it to raw samples, and those are read back as floats. The
 * steps pass their results on as fixed-name files in the work directory, so two calls sharing a
 * directory must not overlap. A step that fails puts its reason in `why` and returns nothing.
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
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // one and reopens it: it's becomes 'it'\''s'.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::optional<Signal> readRaw(const std::string& raw, std::string& why) {
    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    in.close();
    std::remove(raw.c_str());
    // samples(0.1) is 4410, so under 8820 bytes, a tenth of a second, counts as no speech; a file
    // that did not open gives no bytes and ends here too.
    if (bytes.size() < 2 * samples(0.1)) {
        why = "speech came out empty";
        return std::nullopt;
    }
    Signal out(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto lo = static_cast<std::uint8_t>(bytes[2 * i]);
        const auto hi = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        // Low byte first, as sox's -L wrote them: bytes 0x00 0x80 make 32768, which is -32768 as a
        // signed 16-bit value and so -1.0.
        out[i] = static_cast<float>(static_cast<std::int16_t>(lo | (hi << 8))) / 32768.0f;
    }
    return out;
}

// `effects` are sox's, after the trim: the voices differ in what suits them.
std::optional<Signal> trimmed(const SpeechTools& tools, const std::string& spoken,
                              const std::string& effects, std::string& why) {
    const std::string raw = tools.workDir + "/.speech.raw";
    // The raw format must match kRate and what readRaw decodes. Here silence trims only the start,
    // so the sound is reversed to trim its end, then reversed back; norm comes last to set the
    // level after the effects.
    const bool ok =
        run(quoted(tools.sox) + " " + quoted(spoken) + " -t raw -r 44100 -e signed -b 16 -c 1 -L " +
            quoted(raw) + " silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse " + effects +
            " norm -3");
    // Removed whether or not sox worked, or festivalSpeaks could take the leftover for the next
    // phrase's voice.
    std::remove(spoken.c_str());
    if (!ok) {
        std::remove(raw.c_str());
        why = "sox could not read the speech";
        return std::nullopt;
    }
    return readRaw(raw, why);
}

std::optional<Signal> festivalSpeaks(const SpeechTools& tools, const std::string& text,
                                     std::string& why) {
    const std::string words = tools.workDir + "/.speech.txt";
    const std::string spoken = tools.workDir + "/.speech.wav";
    {
        // The block closes the stream, which flushes the text to the file before text2wave reads
        // it.
        std::ofstream out(words);
        out << text << '\n';
        if (!out) {
            why = "cannot write " + words;
            return std::nullopt;
        }
    }
    // text2wave exits 0 even when the voice is missing: only the file tells.
    const bool ok = run(quoted(tools.festival) + " -eval '(voice_cmu_us_slt_arctic_hts)' -o " +
                        quoted(spoken) + " " + quoted(words));
    std::remove(words.c_str());
    if (!ok || !std::ifstream(spoken)) {
        std::remove(spoken.c_str());
        why = "festival could not speak";
        return std::nullopt;
    }
    // A semitone brighter and a tenth slower, as one speaks to a small child; still natural.
    return trimmed(tools, spoken, "pitch 100 tempo -s 0.9", why);
}

std::optional<Signal> espeakSpeaks(const SpeechTools& tools, const std::string& text,
                                   std::string& why) {
    const std::string spoken = tools.workDir + "/.speech.wav";
    // A bright child-friendly voice; louder than -a 120 clips.
    if (!run(quoted(tools.espeak) + " -v en-us+f3 -s 150 -p 75 -a 120 -w " + quoted(spoken) + " " +
             quoted(text))) {
        std::remove(spoken.c_str());
        why = "espeak-ng could not speak";
        return std::nullopt;
    }
    return trimmed(tools, spoken, "pitch 150", why);
}

}  // namespace

std::optional<Signal> speak(const SpeechTools& tools, const std::string& text, std::string& why) {
    if (!tools.available()) {
        why = "no speech tools";
        return std::nullopt;
    }
    if (!tools.festival.empty()) {
        if (std::optional<Signal> voice = festivalSpeaks(tools, text, why)) return voice;
        // Without espeak-ng, the reason festival left in `why` goes back to the caller.
        if (tools.espeak.empty()) return std::nullopt;
        std::fprintf(stderr, "soundgen: \"%s\": %s; espeak-ng instead\n", text.c_str(),
                     why.c_str());
    }
    return espeakSpeaks(tools, text, why);
}

}  // namespace soundgen
