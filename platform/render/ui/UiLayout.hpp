#pragma once

#include "platform/core/Math.hpp"

namespace cc {

class Canvas;
class Core;
class GameObject;
class UiGraphic;

// Where the canvas lies on the screen: the reference area scaled uniformly
// to fit the viewport, centred in it.
struct CanvasPlacement {
    Vec2 centre;      // screen pixels of the canvas origin
    float scale = 1;  // pixels per canvas unit
};

// The main camera's letterboxed viewport, or the safe area when the scene
// has no camera (a UI-only scene still works).
[[nodiscard]] Rect uiViewport(Core& core);
[[nodiscard]] CanvasPlacement placeCanvas(const Canvas& canvas, Rect viewport);

// The element's rectangle in canvas units (x, y is the bottom-left corner,
// y up), centred on its position relative to the canvas, sized by the
// graphic's size times its scale relative to the canvas.
[[nodiscard]] Rect canvasRect(const UiGraphic& graphic);
// The same rectangle in screen pixels (x, y the top-left corner, y down).
[[nodiscard]] Rect screenRect(const UiGraphic& graphic);
[[nodiscard]] Rect canvasToScreen(Rect canvasRect, const CanvasPlacement& placement);
[[nodiscard]] Vec2 canvasToScreen(Vec2 canvasPoint, const CanvasPlacement& placement);

}  // namespace cc
