#pragma once

#include <string>

namespace cc {

class AnimationLibrary;

// The first clip or controller under the library's folder that cannot be
// read, in the words of the library's error (which name the file), or empty
// when every one reads. A damaged file found only when its animator starts
// would leave a stage waiting on an animation that never plays (the first
// kitchen's next button grows in from nothing), so the game checks them all
// at its start; what is read stays in the library.
[[nodiscard]] std::string firstBrokenAnimation(AnimationLibrary& library);

}  // namespace cc
