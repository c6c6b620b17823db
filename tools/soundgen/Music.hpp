#pragma once

#include "tools/soundgen/Signal.hpp"

namespace soundgen::music {

constexpr int kBeatsPerMinute = 108;  // 24500 samples a beat: bars are whole samples
constexpr int kBars = 16;

// The background tune: a music-box melody over soft oom-pah chords, 16 bars
// (about 35.6 s). Notes that ring past the end are wrapped onto the start,
// so the loop has no seam: the last sample leads into the first.
[[nodiscard]] Stereo backgroundTune();

}  // namespace soundgen::music
