/*
 * Makes the praise sounds by playing a short motif as a chime and laying the spoken words over it.
 * A motif carries both its notes and its words, so the two stay together on the way through chime
 * and withVoice. When speech fails, the chime comes back at full level and the caller still gets a
 * usable sound.
 */
#include "tools/soundgen/Cheers.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.hpp"
#include "tools/soundgen/Timbres.hpp"

namespace soundgen::cheers {

namespace {

enum class Voice { Marimba, Bell, Horn };

struct Motif {
    const char* words;
    std::vector<double> notes;  // MIDI
    // Measured from start to start; chime asks for notes 0.15 s longer than this, so they overlap.
    double step;                // seconds between notes
    Voice voice;
};

// Needs at least kCount rows, since cheer picks its row modulo kCount. The table is static, so the
// reference cheer holds stays valid.
const std::vector<Motif>& motifs() {
    static const std::vector<Motif> table = {
        {"Yay!", {72, 76, 79}, 0.09, Voice::Marimba},
        {"Great!", {67, 72, 76, 79}, 0.07, Voice::Bell},
        {"Well done!", {76, 79, 84}, 0.11, Voice::Marimba},
        {"Super!", {84, 79, 76, 84}, 0.08, Voice::Bell},
        {"Hooray!", {72, 74, 76, 79, 81}, 0.06, Voice::Marimba},
        {"Wow!", {79, 84}, 0.15, Voice::Bell},
        {"Good job!", {74, 78, 81, 86}, 0.08, Voice::Marimba},
        {"Awesome!", {77, 81, 84}, 0.1, Voice::Bell},
        {"Fantastic!", {72, 79, 76, 84}, 0.09, Voice::Horn},
        {"Yippee!", {81, 79, 76, 72, 76, 79}, 0.06, Voice::Marimba},
        {"Brilliant!", {69, 73, 76, 81}, 0.08, Voice::Bell},
        {"Amazing!", {72, 76, 79, 84, 88}, 0.05, Voice::Horn},
    };
    return table;
}

Timbre timbreOf(Voice voice) {
    switch (voice) {
        case Voice::Bell:
            return timbres::bell();
        case Voice::Horn:
            return timbres::horn();
        case Voice::Marimba:
            break;
    }
    return timbres::marimba();
}

Signal chime(const Motif& m) {
    Signal out;
    const Timbre t = timbreOf(m.voice);
    for (std::size_t i = 0; i < m.notes.size(); ++i) {
        // The last note is longer and louder. "Yay!" starts notes at 0, 0.09 and 0.18 s: the first
        // two ask for 0.24 s at gain 0.8, the last for 0.6 s at full gain.
        const bool final = i + 1 == m.notes.size();
        mixInto(out, note(t, midiToHz(m.notes[i]), final ? 0.6 : m.step + 0.15),
                static_cast<double>(i) * m.step, final ? 1.0f : 0.8f);
    }
    return out;
}

// The chime sits softly under a voice, so the word stays clear.
Signal withVoice(Signal chimes, const std::string& words, const SpeechTools& tools) {
    std::string why;
    std::optional<Signal> voice = speak(tools, words, why);
    if (!voice) {
        // Having no tools at all is an expected setup and stays quiet; only a failure of tools
        // that are present is reported.
        if (tools.available())
            std::fprintf(stderr, "soundgen: \"%s\": %s; a chime instead\n", words.c_str(),
                         why.c_str());
        return chimes;
    }
    // Trimming the silence cuts into the first and last sound: ease them in and out.
    fadeIn(*voice, 0.006);
    fadeOut(*voice, 0.02);
    Signal out;
    mixInto(out, chimes, 0, 0.3f);
    mixInto(out, *voice, 0.04);
    return out;
}

}  // namespace

Signal cheer(int which, const SpeechTools& tools) {
    // Numbers past the end wrap round: 13 gives (13 - 1) % 12 = 0, the first row again. which must
    // be at least 1, because 0 would turn into a huge index.
    const Motif& m = motifs()[static_cast<std::size_t>((which - 1) % kCount)];
    return withVoice(chime(m), m.words, tools);
}

Signal youAreTheBest(const SpeechTools& tools) {
    const Motif m{"You are the best!", {72, 76, 79, 84, 88, 91, 96}, 0.08, Voice::Bell};
    Signal chimes = chime(m);
    // The motif's seventh note starts at 6 * 0.08 = 0.48 s, so this horn chord enters one step
    // after it, at 0.56 s.
    for (double n : {72.0, 76.0, 79.0, 84.0})
        mixInto(chimes, note(timbres::horn(), midiToHz(n), 1.0), 0.56, 0.5f);
    return withVoice(chimes, m.words, tools);
}

}  // namespace soundgen::cheers
