/*
 * Puts a Fader on a new object per call; start is set last because nothing is drawn before it.
 */
#include "frame/Initiate.hpp"

#include "frame/Fader.hpp"
#include "platform/engine/Engine.hpp"

namespace game {

void Initiate::Fade(cc::Engine& engine, cc::Color col, float damp) {
    Fader& fader = engine.graph().create("Fader").add<Fader>();
    fader.fadeDamp = damp;
    fader.fadeColor = col;
    fader.start = true;
}

}  // namespace game
