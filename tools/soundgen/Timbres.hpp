#pragma once

#include "tools/soundgen/Synth.hpp"

namespace soundgen::timbres {

// A small kitchen bell: inharmonic partials that ring on.
inline Timbre bell() {
    return {{{1, 1, 1}, {2.76, 0.45, 0.5}, {5.4, 0.25, 0.3}, {8.93, 0.1, 0.2}}, 0.002, 0.45, 0.05};
}

// Wooden bars: bright at the strike, round soon after.
inline Timbre marimba() {
    return {{{1, 1, 1}, {4, 0.35, 0.25}, {10, 0.08, 0.1}}, 0.003, 0.28, 0.03};
}

// A music box: thin and sweet, for the tune.
inline Timbre musicBox() {
    return {{{1, 1, 1}, {2, 0.25, 0.6}, {3, 0.08, 0.4}}, 0.004, 0.55, 0.04};
}

// A warm brass-like horn for fanfares (harmonics falling as 1/n, a little vibrato).
inline Timbre horn() {
    Timbre t{{{1, 1, 3}, {2, 0.5, 3}, {3, 0.33, 2}, {4, 0.22, 2}, {5, 0.15, 1.5}, {6, 0.1, 1}},
             0.03,
             0.6,
             0.08};
    t.vibratoHz = 5.5;
    t.vibratoDepth = 0.004;
    return t;
}

// Soft chords under the tune.
inline Timbre softPiano() {
    return {{{1, 1, 1}, {2, 0.3, 0.5}, {3, 0.1, 0.3}}, 0.01, 0.7, 0.06};
}

inline Timbre bass() {
    return {{{1, 1, 1}, {2, 0.35, 0.6}, {3, 0.1, 0.4}}, 0.01, 0.9, 0.06};
}

}  // namespace soundgen::timbres
