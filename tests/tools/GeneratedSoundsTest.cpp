#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/tools/WavData.hpp"

namespace {

namespace fs = std::filesystem;
using cctest::readWav;
using cctest::WavData;

// The clip names the scenes use.
std::vector<std::string> effectNames() {
    std::vector<std::string> names = {
        "pickup",  "cap-pop",         "door",   "cut",       "whisk",
        "spatula", "rolling-pin",     "oven",   "task-done", "you-are-the-best",
        "sparkle", "tap-to-continue", "shutter"};
    for (int i = 1; i <= 4; ++i) names.push_back("drop" + std::to_string(i));
    for (int i = 1; i <= 12; ++i) names.push_back("cheer" + std::to_string(i));
    return names;
}

// The spoken lines that tell a child what to do next.
std::vector<std::string> promptNames() {
    return {"prompt-open-cupboard", "prompt-open-fridge", "prompt-bring-bowl",
            "prompt-take-icing",    "prompt-tap-here",    "prompt-put-in-place"};
}

std::vector<std::string> withPrompts(std::vector<std::string> names) {
    for (std::string& name : promptNames()) names.push_back(std::move(name));
    return names;
}

// Average loudness over both channels together. The mean of squares is a power, hence the factor
// 10: a constant 16384 gives 0.25, or about -6 dB.
double rmsDb(const WavData& w) {
    double sum = 0;
    std::size_t n = 0;
    for (const auto* ch : {&w.left, &w.right})
        for (std::int16_t v : *ch) {
            sum += (v / 32768.0) * (v / 32768.0);
            ++n;
        }
    // The logarithm of zero is minus infinity, so empty or silent data gets -200 instead.
    return n == 0 || sum == 0 ? -200 : 10 * std::log10(sum / static_cast<double>(n));
}

// The volume the shipped scenes give the music's audio source.
double sceneMusicVolume() {
    std::ifstream in(std::string(CC_SOURCE_DIR) + "/scenes/splash.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    // Returns the first match. An object without components is passed over, and a source without a
    // volume counts as 1.
    for (const auto& object : scene.at("objects"))
        for (const auto& c : object.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "AudioSource" && c.value("clip", "") == "music")
                return c.value("volume", 1.0);
    ADD_FAILURE() << "no music in scenes/splash.json";
    return 1;
}

// Loudest single sample of either channel, where 32767 is 0 dB. A peak of -3 dB is a sample of
// about 23197.
double peakDb(const WavData& w) {
    int peak = 0;
    for (const auto* ch : {&w.left, &w.right})
        for (std::int16_t v : *ch) peak = std::max(peak, std::abs(int(v)));
    return peak == 0 ? -200 : 20 * std::log10(peak / 32767.0);
}

// Zero-lag correlation of the two left channels: 1 for the same sound.
double similarity(const WavData& a, const WavData& b) {
    double ab = 0, aa = 0, bb = 0;
    // The longer length is used and the shorter sound is padded with silence, so extra material in
    // one of them lowers the result.
    const std::size_t n = std::max(a.left.size(), b.left.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double x = i < a.left.size() ? a.left[i] : 0;
        const double y = i < b.left.size() ? b.left[i] : 0;
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    // Dividing by both energies takes volume out: a copy at half volume gives 0.5 / sqrt(1 * 0.25)
    // = 1. If either sound is silent the result is 1, so it fails the check for distinct cheers.
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 1;
}

WavData load(const fs::path& dir, const std::string& name) {
    const auto wav = readWav((dir / (name + ".wav")).string());
    if (!wav) ADD_FAILURE() << name << ".wav is missing or not a WAV in " << dir;
    return wav.value_or(WavData{});
}

void expectValidAndAudible(const fs::path& dir, const std::string& name) {
    SCOPED_TRACE(name);
    const WavData w = load(dir, name);
    // Format 1 is uncompressed PCM in a WAV header.
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
    EXPECT_GE(w.seconds(), 0.05);
    EXPECT_GT(peakDb(w), -30) << "silent";
}

void expectDistinctCheers(const fs::path& dir) {
    std::vector<WavData> cheers;
    for (int i = 1; i <= 12; ++i) cheers.push_back(load(dir, "cheer" + std::to_string(i)));
    // Becomes entry 13 in the failure message, after the twelve cheers.
    cheers.push_back(load(dir, "you-are-the-best"));
    for (std::size_t i = 0; i < cheers.size(); ++i)
        for (std::size_t j = i + 1; j < cheers.size(); ++j)
            EXPECT_LT(similarity(cheers[i], cheers[j]), 0.9)
                << "cheers " << i + 1 << " and " << j + 1 << " sound alike";
}

// The generator's WAVs; the game plays their Ogg Vorbis encodings (kEncoded).
const fs::path kBuilt = CC_SOUND_MASTERS_DIR;
const fs::path kEncoded = CC_SOUNDS_DIR;

TEST(GeneratedSounds, EveryClipTheScenesNameIsAnAudibleStereoWav) {
    auto names = withPrompts(effectNames());
    names.push_back("click");
    names.push_back("try-again");
    names.push_back("music");
    for (const std::string& name : names) expectValidAndAudible(kBuilt, name);
}

TEST(GeneratedSounds, EffectsPeakAtOneLevelAndTheMusicSitsWellUnderThem) {
    for (const std::string& name : withPrompts(effectNames())) {
        const double peak = peakDb(load(kBuilt, name));
        EXPECT_NEAR(peak, -3.0, 0.1) << name;
    }
    // The click is heard at every press: under the effects.
    EXPECT_NEAR(peakDb(load(kBuilt, "click")), -7.0, 0.1);
    // A missed drop is answered softly, and not as a plain let-go (drop4) is.
    EXPECT_NEAR(peakDb(load(kBuilt, "try-again")), -9.0, 0.1);
    EXPECT_LT(similarity(load(kBuilt, "try-again"), load(kBuilt, "drop4")), 0.5);
}

// Played as the scenes play it, the music sits about 10 dB under the typical
// effect, and an effect at its peak on top of the music's peak stays under
// full scale.
TEST(GeneratedSounds, TheMusicSitsAboutTenDecibelsUnderTheEffectsWithoutClipping) {
    std::vector<double> effects;
    for (const std::string& name : effectNames()) effects.push_back(rmsDb(load(kBuilt, name)));
    std::sort(effects.begin(), effects.end());
    // The median, so that a few very loud or quiet clips do not shift it. With 28 values this is
    // index 14, the upper of the middle two.
    const double typicalEffect = effects[effects.size() / 2];
    const WavData music = load(kBuilt, "music");
    // The volume scales the amplitude, hence the factor 20: a volume of 0.5 is about -6 dB and can
    // simply be added to the levels below.
    const double volumeDb = 20 * std::log10(sceneMusicVolume());
    const double musicInGame = rmsDb(music) + volumeDb;
    EXPECT_GE(typicalEffect - musicInGame, 8.0) << "the music must not cover the effects";
    EXPECT_LE(typicalEffect - musicInGame, 12.0) << "the music must not vanish under them";
    // Back to linear values, because peaks add as amplitudes. An effect at -3 dB takes about 0.708
    // of full scale, which leaves the music at most 0.292.
    const double musicPeak = std::pow(10, (peakDb(music) + volumeDb) / 20);
    EXPECT_LE(musicPeak + std::pow(10, -3.0 / 20), 1.0) << "music and an effect together clip";
}

// A press is heard over the music as the scenes play it, peak for peak and
// in its short loudness against the music's.
TEST(GeneratedSounds, TheButtonClickIsAFewDecibelsOverTheMusic) {
    const WavData click = load(kBuilt, "click");
    const WavData music = load(kBuilt, "music");
    const double volumeDb = 20 * std::log10(sceneMusicVolume());
    EXPECT_GE(peakDb(click) - (peakDb(music) + volumeDb), 4.0);
    EXPECT_GE(rmsDb(click) - (rmsDb(music) + volumeDb), 4.0);
    EXPECT_LE(rmsDb(click) - (rmsDb(music) + volumeDb), 9.0) << "a press must not startle";
}

TEST(GeneratedSounds, CheersArePairwiseDistinct) {
    expectDistinctCheers(kBuilt);
}

// Spoken, a prompt is a short phrase with no long silence at either end, so
// it is heard as the hand appears; the two channels carry the same voice.
TEST(GeneratedSounds, PromptsAreShortPhrasesWithTheSoundAtTheirStart) {
    for (const std::string& name : promptNames()) {
        SCOPED_TRACE(name);
        const WavData w = load(kBuilt, name);
        EXPECT_GE(w.seconds(), 0.3);
        EXPECT_LE(w.seconds(), 2.5) << "a prompt must not hold up the next step";
        EXPECT_EQ(w.left, w.right);
        const std::size_t firstLoud = static_cast<std::size_t>(
            std::find_if(w.left.begin(), w.left.end(),
                         [](std::int16_t v) { return std::abs(int(v)) > 32768 / 30; }) -
            w.left.begin());
        EXPECT_LT(static_cast<double>(firstLoud) / w.rate, 0.15) << "starts with a silence";
    }
}

// A loop's last sample steps to its first no further than the sound's own
// steps do (the 99.9th percentile): no click where it wraps.
void expectTheEndJoinsTheStart(const WavData& w) {
    for (const auto* ch : {&w.left, &w.right}) {
        ASSERT_GT(ch->size(), 2u);
        std::vector<int> steps;
        for (std::size_t i = 1; i < ch->size(); ++i)
            steps.push_back(std::abs(int((*ch)[i]) - int((*ch)[i - 1])));
        auto p999 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
        std::nth_element(steps.begin(), p999, steps.end());
        const int seam = std::abs(int(ch->back()) - int(ch->front()));
        EXPECT_LE(seam, std::max(*p999, 2)) << "a click where the loop wraps";
    }
}

TEST(GeneratedSounds, TheMusicLastsHalfAMinuteAndItsEndJoinsItsStart) {
    const WavData w = load(kBuilt, "music");
    EXPECT_GE(w.seconds(), 30.0);
    expectTheEndJoinsTheStart(w);
}

TEST(GeneratedSounds, SoxReadsEveryFile) {
    if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
    auto names = withPrompts(effectNames());
    names.push_back("click");
    names.push_back("try-again");
    names.push_back("music");
    for (const std::string& name : names) {
        const std::string cmd =
            "sox '" + (kBuilt / (name + ".wav")).string() + "' -n stat 2>/dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << name;
    }
}

// An encoded sound decoded by sox to 16-bit stereo, in a WAV beside the test.
WavData decoded(const std::string& name) {
    const fs::path out = fs::temp_directory_path() /
                         ("cc-decoded-" + std::to_string(::getpid()) + "-" + name + ".wav");
    const std::string cmd = std::string("'") + CC_SOX + "' '" +
                            (kEncoded / (name + ".ogg")).string() + "' -b 16 -c 2 '" +
                            out.string() + "' 2>/dev/null";
    const bool ok = std::system(cmd.c_str()) == 0;
    const auto wav = ok ? readWav(out.string()) : std::nullopt;
    std::error_code ec;
    fs::remove(out, ec);
    if (!wav) ADD_FAILURE() << name << ".ogg cannot be decoded in " << kEncoded;
    return wav.value_or(WavData{});
}

int channelsOf(const std::string& name) {
    const std::string cmd = std::string("'") + CC_SOX + "' --i -c '" +
                            (kEncoded / (name + ".ogg")).string() + "' 2>/dev/null";
    std::FILE* pipe = ::popen(cmd.c_str(), "r");
    if (pipe == nullptr) return 0;
    int channels = 0;
    if (std::fscanf(pipe, "%d", &channels) != 1) channels = 0;
    ::pclose(pipe);
    return channels;
}

// Every sound the game plays is the generator's, encoded: the same samples
// long (a loop keeps its length, a clip its end), as loud as the mix was
// measured with and never louder at its peak (a noisy effect's peak may come
// out a little lower), mono but for the music.
TEST(EncodedSounds, EachIsItsWavSampleForSampleLongAndAsLoud) {
    auto names = withPrompts(effectNames());
    names.push_back("click");
    names.push_back("try-again");
    names.push_back("music");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const WavData master = load(kBuilt, name);
        const WavData played = decoded(name);
        EXPECT_EQ(played.rate, 44100);
        EXPECT_EQ(played.left.size(), master.left.size()) << "samples added or lost";
        EXPECT_NEAR(rmsDb(played), rmsDb(master), 0.75);
        EXPECT_LE(peakDb(played), peakDb(master) + 0.5);
        EXPECT_GE(peakDb(played), peakDb(master) - 1.5);
        EXPECT_GT(similarity(played, master), 0.9) << "the encoding changed the sound";
        EXPECT_EQ(channelsOf(name), name == "music" ? 2 : 1);
    }
}

// Decoded, the music's end still joins its start: the encoding adds no click
// where the loop wraps.
TEST(EncodedSounds, TheMusicsEndStillJoinsItsStart) {
    const WavData w = decoded("music");
    expectTheEndJoinsTheStart(w);
}

TEST(EncodedSounds, NothingButTheOggFilesIsInTheGamesSounds) {
    int sounds = 0;
    for (const auto& entry : fs::directory_iterator(kEncoded)) {
        EXPECT_EQ(entry.path().extension(), ".ogg") << entry.path();
        ++sounds;
    }
    int masters = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(kBuilt)) ++masters;
    EXPECT_EQ(sounds, masters);
}

class SoundGenerator : public ::testing::Test {
protected:
    SoundGenerator() {
        // The process id and test name keep parallel runs apart. The folder is not created here,
        // so the tool has to make it.
        dir = fs::temp_directory_path() /
              ("cc-soundgen-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    ~SoundGenerator() override {
        // The overload with an error code is used because an exception leaving a destructor would
        // end the whole test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    int run(const std::string& args) {
        const std::string cmd = std::string("'") + CC_SOUNDGEN + "' " + args + " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        // A tool that did not exit normally gives -1, which matches none of the expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
};

TEST_F(SoundGenerator, WithoutSpeechToolsTheCheersAndPromptsAreDistinctChimes) {
    ASSERT_EQ(run("'" + dir.string() + "'"), 0);
    auto names = withPrompts(effectNames());
    names.push_back("music");
    for (const std::string& name : names) expectValidAndAudible(dir, name);
    expectDistinctCheers(dir);
    const std::vector<std::string> prompts = promptNames();
    for (std::size_t i = 0; i < prompts.size(); ++i)
        for (std::size_t j = i + 1; j < prompts.size(); ++j)
            EXPECT_LT(similarity(load(dir, prompts[i]), load(dir, prompts[j])), 0.9)
                << prompts[i] << " and " << prompts[j] << " chime alike";
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().extension(), ".wav") << "left behind: " << entry.path();
}

// A synthesiser that fails (text2wave without its voice exits 0 and writes
// nothing) leaves the next voice, or the chime, never a missing or silent clip.
TEST_F(SoundGenerator, ABrokenSynthesiserFallsBackToTheNextVoiceOrAChime) {
    const std::string sox =
        std::system("command -v sox >/dev/null 2>&1") == 0 ? " --sox \"$(command -v sox)\"" : "";
    const std::string cases[] = {
        " --festival /bin/true" + sox,
        " --festival /no/such/text2wave --espeak /bin/false" + sox,
        " --festival /bin/false",
    };
    for (const std::string& tools : cases) {
        SCOPED_TRACE(tools);
        std::error_code ec;
        fs::remove_all(dir, ec);
        ASSERT_EQ(run("'" + dir.string() + "'" + tools), 0);
        for (const std::string& name : withPrompts({"cheer1", "you-are-the-best"})) {
            expectValidAndAudible(dir, name);
            EXPECT_NEAR(peakDb(load(dir, name)), -3.0, 0.1) << name;
        }
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().extension(), ".wav") << "left behind: " << entry.path();
    }
}

TEST_F(SoundGenerator, RefusesBadArguments) {
    struct Case {
        std::string args;
        int status;
    };
    const Case cases[] = {
        {"", 2},
        {"'" + dir.string() + "' --espeak", 2},
        {"'" + dir.string() + "' --festival", 2},
        {"'" + dir.string() + "' --loud yes", 2},
        {"/proc/no-such-place/sounds", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.args), c.status) << c.args;
}

}  // namespace
