#pragma once

#include "tools/soundgen/Signal.hpp"
#include "tools/soundgen/Speech.hpp"

namespace soundgen::cheers {

constexpr int kCount = 12;

// Cheer 1..kCount: a spoken word over a chime of its own, or the chime
// alone when there is no voice. Every cheer differs from every other.
[[nodiscard]] Signal cheer(int which, const SpeechTools& tools);
// The big praise at the end of a stage.
[[nodiscard]] Signal youAreTheBest(const SpeechTools& tools);

}  // namespace soundgen::cheers
