#pragma once

#include "platform/core/Math.hpp"

struct SDL_Renderer;

namespace cc {
class Core;
class FrameDrawer;
class TextRenderer;
}  // namespace cc

namespace cc::ads {

class AdLayer;

// Draws the ad layer on top of a finished frame: banners at their places, then
// the full-screen ad with its label, countdown and buttons. `screenSize` is
// the renderer's output size in pixels, the same the layer routes the pointer with.
// The labels are drawn with `text`, which must draw with the same renderer.
void drawAdLayer(SDL_Renderer& renderer, TextRenderer& text, const AdLayer& layer, Vec2 screenSize);

// Makes the drawer draw the ad views of the engine's ad host (if there is
// one) above everything else.
void attachAdLayer(FrameDrawer& drawer, Core& core);

}  // namespace cc::ads
