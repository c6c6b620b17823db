#pragma once

#include "platform/core/Math.hpp"

namespace cc {
class Engine;
}

namespace game {

// Starts a screen fade. The fade loads no scene: it covers the scene change
// that its caller asks for.
class Initiate {
public:
    // A new "Fader" object in the current scene fades to `col` at rate `damp`.
    static void Fade(cc::Engine& engine, cc::Color col, float damp);
};

}  // namespace game
