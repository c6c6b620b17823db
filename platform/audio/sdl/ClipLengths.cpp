/*
 * Reads the length of each sound file in a directory and registers it with the silent back end,
 * under the names a scene may use. Ogg files are measured by oggVorbisSeconds, WAV files by
 * walking their chunks here. clipFile() maps a clip name to a path, and learnClipLengths() relies
 * on it to decide which file a name without extension means. A negative length marks a failure,
 * with the reason in `why`.
 */
#include "platform/audio/sdl/ClipLengths.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/audio/sdl/OggVorbisLength.hpp"
#include "platform/core/Log.hpp"

namespace cc {

namespace {

// Goes from the last byte to the first, so the bytes 44 AC 00 00 give 44100. More than four bytes
// would not fit the result.
std::uint32_t littleEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// A WAV file's length from its header alone: start-up reads every clip's
// length, and loading the samples (the music is megabytes) would slow it.
double wavSeconds(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        why = "not a WAV file";
        return -1;
    }
    std::uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const std::uint32_t size = littleEndian(chunk + 4, 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) break;
            byteRate = littleEndian(fmt + 8, 4);
            // Skips what is left of the chunk, plus the pad byte that follows an odd size: a size
            // of 18 skips 2 bytes, a size of 17 skips 1 and the pad.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The format chunk has to come before the data; without its byte rate there is nothing
            // to divide by.
            if (byteRate == 0) break;
            // The declared size is enough, the samples stay unread: 176400 bytes at 88200 bytes a
            // second make 2 s.
            return static_cast<double>(size) / byteRate;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    why = "no format or data in the header";
    return -1;
}

bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool isSoundFile(const std::filesystem::path& file) {
    return file.extension() == ".ogg" || file.extension() == ".wav";
}

double soundSeconds(const std::filesystem::path& file, std::string& why) {
    return file.extension() == ".ogg" ? oggVorbisSeconds(file, why) : wavSeconds(file, why);
}

}  // namespace

std::string clipFile(const std::string& soundsDir, const std::string& clip) {
    std::string path = soundsDir;
    if (!path.empty() && path.back() != '/') path += '/';
    path += clip;
    if (endsWith(clip, ".ogg") || endsWith(clip, ".wav")) return path;
    std::error_code ec;
    // The WAV is chosen only when it exists and the Ogg does not. With neither, the result is the
    // Ogg path, which then names the missing file in the log.
    if (!std::filesystem::exists(path + ".ogg", ec) && std::filesystem::exists(path + ".wav", ec))
        return path + ".wav";
    return path + ".ogg";
}

int learnClipLengths(SilentAudioBackend& silent, const std::string& soundsDir, Log& log) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(soundsDir, ec), end; !ec && it != end; it.increment(ec))
        if (isSoundFile(it->path())) files.push_back(it->path());
    // An error part-way through the listing also ends here, before a length is set or the report
    // of unknown clips is installed.
    if (ec) {
        log.error("audio: cannot list sounds in \"" + soundsDir + "\": " + ec.message());
        return 0;
    }
    std::sort(files.begin(), files.end());  // the same order, and the same log, every run
    int learned = 0;
    for (const fs::path& file : files) {
        std::string why;
        const double seconds = soundSeconds(file, why);
        if (seconds < 0) {
            log.error("audio: cannot read the length of \"" + file.string() + "\": " + why);
            continue;
        }
        // Scene files may name a clip with or without its extension; without,
        // it is the file the mixer would play (the Ogg where there are both).
        if (fs::path(clipFile(soundsDir, file.stem().string())).filename() == file.filename())
            silent.setClipLength(file.stem().string(), seconds);
        // The full name is registered in either case: with door.ogg and door.wav both there,
        // "door" has the Ogg's length and "door.wav" its own.
        silent.setClipLength(file.filename().string(), seconds);
        ++learned;
    }
    // The same line the mixer gives for a clip it cannot find.
    silent.reportUnknownClips([&log, soundsDir](const std::string& clip) {
        // The log is held by reference and must live as long as this report can be called; the
        // directory is a copy.
        log.error("audio: sound \"" + clip + "\" not found at \"" + clipFile(soundsDir, clip) +
                  "\"");
    });
    return learned;
}

}  // namespace cc
