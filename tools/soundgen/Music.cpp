#include "tools/soundgen/Music.hpp"

#include <vector>

#include "tools/soundgen/Synth.hpp"
#include "tools/soundgen/Timbres.hpp"

namespace soundgen::music {

namespace {

constexpr std::size_t kBeatSamples = static_cast<std::size_t>(kRate) * 60 / kBeatsPerMinute;
static_assert(kBeatSamples * kBeatsPerMinute == static_cast<std::size_t>(kRate) * 60);
constexpr std::size_t kLoopSamples = kBeatSamples * 4 * kBars;
constexpr double kBeatSeconds = 60.0 / kBeatsPerMinute;

struct Note {
    int bar;      // 1-based
    double beat;  // within the bar
    double beats;
    int midi;
};

struct Chord {
    int root;  // bass note
    int tones[3];
};

constexpr Chord kC{48, {60, 64, 67}};
constexpr Chord kG{43, {59, 62, 67}};
constexpr Chord kAm{45, {57, 60, 64}};
constexpr Chord kF{41, {57, 60, 65}};
constexpr Chord kDm{50, {57, 62, 65}};

// Two chords a bar (the first and second half).
const std::vector<std::pair<Chord, Chord>>& harmony() {
    static const std::vector<std::pair<Chord, Chord>> bars = {
        {kC, kC}, {kG, kG}, {kAm, kAm}, {kF, kF}, {kC, kC}, {kF, kF}, {kG, kG},  {kC, kC},
        {kF, kF}, {kC, kC}, {kG, kG},   {kC, kC}, {kF, kF}, {kC, kC}, {kDm, kG}, {kC, kC},
    };
    return bars;
}

const std::vector<Note>& melody() {
    static const std::vector<Note> notes = {
        {1, 0, 1, 72},    {1, 1, 1, 76},    {1, 2, 1, 79},  {1, 3, 1, 76},  {2, 0, 1, 74},
        {2, 1, .5, 77},   {2, 1.5, .5, 76}, {2, 2, 2, 74},  {3, 0, 1, 72},  {3, 1, 1, 76},
        {3, 2, 1, 81},    {3, 3, 1, 79},    {4, 0, 1, 81},  {4, 1, 1, 79},  {4, 2, 2, 77},
        {5, 0, 1, 76},    {5, 1, 1, 79},    {5, 2, 1, 84},  {5, 3, 1, 79},  {6, 0, 1, 81},
        {6, 1, .5, 79},   {6, 1.5, .5, 77}, {6, 2, 1, 76},  {6, 3, 1, 74},  {7, 0, 1, 74},
        {7, 1, 1, 79},    {7, 2, 1, 77},    {7, 3, 1, 74},  {8, 0, 3, 72},  {9, 0, .5, 81},
        {9, .5, .5, 81},  {9, 1, 1, 81},    {9, 2, 1, 79},  {9, 3, 1, 77},  {10, 0, .5, 79},
        {10, .5, .5, 79}, {10, 1, 1, 79},   {10, 2, 1, 76}, {10, 3, 1, 72}, {11, 0, 1, 74},
        {11, 1, 1, 76},   {11, 2, 1, 77},   {11, 3, 1, 74}, {12, 0, 2, 76}, {12, 2, 2, 79},
        {13, 0, 1, 81},   {13, 1, 1, 84},   {13, 2, 1, 81}, {13, 3, 1, 77}, {14, 0, 1, 79},
        {14, 1, 1, 76},   {14, 2, 1, 72},   {14, 3, 1, 76}, {15, 0, 1, 77}, {15, 1, 1, 81},
        {15, 2, 1, 79},   {15, 3, 1, 71},   {16, 0, 3, 72},
    };
    return notes;
}

std::size_t at(int bar, double beat) {
    return static_cast<std::size_t>(bar - 1) * 4 * kBeatSamples +
           static_cast<std::size_t>(beat * static_cast<double>(kBeatSamples) + 0.5);
}

// Adds around the loop: what rings past the end sounds at the start, as it will when looping.
void place(Stereo& out, const Signal& s, std::size_t start, float left, float right) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::size_t k = (start + i) % kLoopSamples;
        out.left[k] += s[i] * left;
        out.right[k] += s[i] * right;
    }
}

}  // namespace

Stereo backgroundTune() {
    Stereo out{Signal(kLoopSamples, 0.0f), Signal(kLoopSamples, 0.0f)};

    for (const Note& n : melody()) {
        const Signal s = note(timbres::musicBox(), midiToHz(n.midi), n.beats * kBeatSeconds + 0.4);
        place(out, s, at(n.bar, n.beat), 0.85f, 1.0f);
    }

    const Timbre piano = timbres::softPiano();
    const Timbre bass = timbres::bass();
    for (int bar = 1; bar <= kBars; ++bar) {
        const auto& [first, second] = harmony()[static_cast<std::size_t>(bar - 1)];
        const bool oneChord = first.root == second.root;
        // Oom: the root, then the fifth when the chord holds the whole bar.
        place(out, note(bass, midiToHz(first.root), 1.8 * kBeatSeconds), at(bar, 0), 0.5f, 0.5f);
        const int secondBass = oneChord ? first.root + 7 : second.root;
        place(out, note(bass, midiToHz(secondBass), 1.8 * kBeatSeconds), at(bar, 2), 0.5f, 0.5f);
        // Pah: the chord on beats two and four.
        for (int half = 0; half < 2; ++half) {
            const Chord& c = half == 0 ? first : second;
            for (int tone : c.tones)
                place(out, note(piano, midiToHz(tone), 0.9 * kBeatSeconds), at(bar, 1 + 2 * half),
                      0.24f, 0.2f);
        }
    }

    // A soft shaker on the off-beats keeps it skipping along.
    Rng rng(7);
    for (int bar = 1; bar <= kBars; ++bar)
        for (int beat = 0; beat < 4; ++beat) {
            Signal shake = noise(0.05, rng);
            highPass(shake, 6000);
            envelope(shake, 0.004, 0.012);
            place(out, shake, at(bar, beat + 0.5), 0.05f, 0.06f);
        }

    // The scenes play it at 0.45 (-7 dB): there its RMS sits about 10 dB under
    // the effects' and its peak at -13 dBFS, so that with an effect at its
    // -3 dBFS peak on top the mix still stays under full scale.
    normalisePeak(out, -6);
    return out;
}

}  // namespace soundgen::music
