#pragma once

#include "platform/core/Math.hpp"

struct SDL_Renderer;

namespace cc::ads {

class AdLayer;

// Draws the ad layer on top of a finished frame: banners at their places, then
// the full-screen ad with its label, countdown and buttons. `screenSize` is
// the renderer's output size in pixels, the same the layer routes the pointer with.
void drawAdLayer(SDL_Renderer& renderer, const AdLayer& layer, Vec2 screenSize);

}  // namespace cc::ads
