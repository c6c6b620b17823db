#pragma once

#include "tools/soundgen/Signal.hpp"

// The game's sound effects, each a few lines of synthesis. Levels are set
// afterwards (every effect is normalised to one peak level).
namespace soundgen::effects {

[[nodiscard]] Signal pickUp();
// A cap twisted off a bottle: a squeak and a pop.
[[nodiscard]] Signal capPop();
// Four different landings: a soft thud, a plop, a wooden tock, a springy boing.
[[nodiscard]] Signal drop(int which);
[[nodiscard]] Signal door();
[[nodiscard]] Signal cut();
[[nodiscard]] Signal whisk();
[[nodiscard]] Signal spatula();
[[nodiscard]] Signal rollingPin();
[[nodiscard]] Signal oven();
[[nodiscard]] Signal taskDone();
[[nodiscard]] Signal sparkle();
[[nodiscard]] Signal tapToContinue();
// A drop short of its place: two soft wooden notes falling, "uh-oh", kind
// rather than wrong.
[[nodiscard]] Signal tryAgain();
// The soft click of a button press: a short wooden tick, no tone to tire of.
[[nodiscard]] Signal click();
// The camera's shutter: a short click-clack.
[[nodiscard]] Signal shutter();

}  // namespace soundgen::effects
