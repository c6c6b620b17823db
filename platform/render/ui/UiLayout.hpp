#pragma once

#include "platform/core/Math.hpp"

namespace cc {

class Canvas;
class Core;
class GameObject;
class UiGraphic;

// Where the canvas lies on the screen: the reference area scaled uniformly
// to fit the viewport (the camera's design area), centred in it.
struct CanvasPlacement {
    Vec2 centre;      // screen pixels of the canvas origin
    float scale = 1;  // pixels per canvas unit
    // Canvas units from the reference area's edges out to the safe area's,
    // on each side: how far an element anchored to an edge moves.
    Vec2 edgeShift;
};

// The main camera's design area, or the safe area when the scene has no
// camera (a UI-only scene still works).
[[nodiscard]] Rect uiViewport(Core& core);
// `safeArea` is where anchored elements may go; it holds the viewport.
[[nodiscard]] CanvasPlacement placeCanvas(const Canvas& canvas, Rect viewport, Rect safeArea);
[[nodiscard]] CanvasPlacement placeCanvas(const Canvas& canvas, Core& core);

// The element's rectangle in canvas units (x, y is the bottom-left corner,
// y up), centred on its position relative to the canvas, sized by the
// graphic's size times its scale relative to the canvas.
[[nodiscard]] Rect canvasRect(const UiGraphic& graphic);
// The element's rectangle in canvas units as its anchors put it on that
// placement: moved out to an edge, or stretched to both.
[[nodiscard]] Rect anchoredRect(const UiGraphic& graphic, const CanvasPlacement& placement);
// The element's rectangle in screen pixels (x, y the top-left corner, y
// down), anchored.
[[nodiscard]] Rect screenRect(const UiGraphic& graphic, const CanvasPlacement& placement);
[[nodiscard]] Rect screenRect(const UiGraphic& graphic);
[[nodiscard]] Rect canvasToScreen(Rect canvasRect, const CanvasPlacement& placement);
[[nodiscard]] Vec2 canvasToScreen(Vec2 canvasPoint, const CanvasPlacement& placement);

}  // namespace cc
