#pragma once

#include <SDL.h>

namespace svgpreview {

// Stamps a number in blocky 3x5 digits at (x, y), each dot `dot` pixels,
// so contact-sheet cells carry their index without a font.
void stampNumber(SDL_Surface* surface, int number, int x, int y, int dot, Uint32 colour);

}  // namespace svgpreview
