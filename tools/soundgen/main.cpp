// Makes the game's sounds:
//   cc_soundgen OUTPUT_DIR [--festival TEXT2WAVE] [--espeak PATH] [--sox PATH]
// Effects and prompts peak at -3 dBFS (the button click, which is heard at every press, at -7,
// a few dB over the music; the answer to a missed drop at -9); the music as the scenes play it
// sits about 10 dB under them. With sox and a synthesiser the cheers and prompts speak; without,
// they are chimes.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "tools/soundgen/Cheers.hpp"
#include "tools/soundgen/Effects.hpp"
#include "tools/soundgen/Music.hpp"
#include "tools/soundgen/Prompts.hpp"
#include "tools/soundgen/WavFile.hpp"

namespace {

using namespace soundgen;

constexpr double kEffectPeakDb = -3;
// Heard at every press, so under the effects, but over the music, or a press
// seems to do nothing.
constexpr double kClickPeakDb = -7;
// A miss is answered, not scolded: under the effects.
constexpr double kTryAgainPeakDb = -9;

// A sound to make later: nothing is synthesised until main calls `make`, and an entry that names
// no peak gets the effects' level.
struct Job {
    std::string name;
    std::function<Signal()> make;
    double peakDb = kEffectPeakDb;
};

std::vector<Job> effectJobs(const SpeechTools& tools) {
    std::vector<Job> jobs = {
        {"pickup", effects::pickUp},
        {"cap-pop", effects::capPop},
        {"door", effects::door},
        {"cut", effects::cut},
        {"whisk", effects::whisk},
        {"spatula", effects::spatula},
        {"rolling-pin", effects::rollingPin},
        {"oven", effects::oven},
        {"task-done", effects::taskDone},
        {"sparkle", effects::sparkle},
        {"tap-to-continue", effects::tapToContinue},
        {"click", effects::click, kClickPeakDb},
        {"shutter", effects::shutter},
        {"try-again", effects::tryAgain, kTryAgainPeakDb},
        {"you-are-the-best", [&tools] { return cheers::youAreTheBest(tools); }},
    };
    for (int i = 1; i <= 4; ++i)
        jobs.push_back({"drop" + std::to_string(i), [i] { return effects::drop(i); }});
    for (int i = 1; i <= cheers::kCount; ++i)
        jobs.push_back(
            {"cheer" + std::to_string(i), [i, &tools] { return cheers::cheer(i, tools); }});
    for (const prompts::Prompt& p : prompts::all())
        jobs.push_back({p.name, [&p, &tools] { return prompts::spoken(p, tools); }});
    return jobs;
}

// Reports a failure itself and returns false, so the caller can go on with the other sounds.
bool save(const std::string& dir, const std::string& name, const Stereo& sound) {
    std::string error;
    if (writeWav(dir + "/" + name + ".wav", sound, error)) return true;
    std::fprintf(stderr, "soundgen: %s\n", error.c_str());
    return false;
}

int usage() {
    std::fprintf(
        stderr,
        "usage: cc_soundgen OUTPUT_DIR [--festival TEXT2WAVE] [--espeak PATH] [--sox PATH]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    SpeechTools tools;
    tools.workDir = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage();
        if (arg == "--festival")
            tools.festival = argv[++i];
        else if (arg == "--espeak")
            tools.espeak = argv[++i];
        else if (arg == "--sox")
            tools.sox = argv[++i];
        else
            return usage();
    }
    std::error_code ec;
    std::filesystem::create_directories(tools.workDir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot make %s: %s\n", tools.workDir.c_str(),
                     ec.message().c_str());
        return 1;
    }

    bool ok = true;
    int written = 0;
    for (const Job& job : effectJobs(tools)) {
        Signal s = job.make();
        normalisePeak(s, job.peakDb);
        const bool saved = save(tools.workDir, job.name, Stereo{s, s});
        ok = ok && saved;
        written += saved ? 1 : 0;
    }
    const bool music = save(tools.workDir, "music", music::backgroundTune());
    ok = ok && music;
    written += music ? 1 : 0;
    std::printf("soundgen: %d sounds in %s (%s voice)\n", written, tools.workDir.c_str(),
                tools.voiceName());
    return ok ? 0 : 1;
}
