/*
 * Turns a UI element's place in the object tree into a rectangle on the screen. placeCanvas fits
 * the canvas's reference size into the viewport and works out how far anchored elements may move.
 * canvasRect gives the unshifted rectangle in canvas units, anchoredRect moves or widens it, and
 * canvasToScreen scales it and flips y. No state is kept between calls, so a placement holds only
 * for the screen and camera it was computed from.
 */
#include "platform/render/ui/UiLayout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/app/App.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/ui/Canvas.hpp"
#include "platform/render/ui/UiGraphic.hpp"

namespace cc {

Rect uiViewport(Core& core) {
    const Vec2 screen = core.service<App>().screenSize();
    if (const Camera* camera = core.service<RenderModel>().findMainCamera())
        return camera->viewport(screen);
    return core.service<App>().safeArea(screen);
}

CanvasPlacement placeCanvas(const Canvas& canvas, Rect viewport, Rect safeArea) {
    const Vec2 ref = canvas.referenceSize;
    // The smaller ratio wins so that the whole reference area fits: 1000 x 500 in a 2000 x 1200
    // viewport gives min(2, 2.4) = 2. A reference size without area gives 0, which also skips the
    // divisions below.
    const float scale =
        ref.x > 0 && ref.y > 0 ? std::min(viewport.width / ref.x, viewport.height / ref.y) : 0;
    const Vec2 centre = viewport.center();
    Vec2 shift{0, 0};
    if (scale > 0) {
        // The nearer safe edge on each axis: the design area is centred, so both are alike.
        const float left = centre.x - safeArea.x;
        const float right = safeArea.x + safeArea.width - centre.x;
        const float up = centre.y - safeArea.y;
        const float down = safeArea.y + safeArea.height - centre.y;
        // At scale 2, a reference width of 1000 and 1200 pixels to the nearer side edge give 1200
        // / 2 - 500 = 100 units. The max stops anchored elements from moving inwards when the safe
        // area is the smaller one.
        shift = {std::max(0.0f, std::min(left, right) / scale - ref.x / 2),
                 std::max(0.0f, std::min(up, down) / scale - ref.y / 2)};
    }
    return {centre, scale, shift};
}

CanvasPlacement placeCanvas(const Canvas& canvas, Core& core) {
    App& app = core.service<App>();
    return placeCanvas(canvas, uiViewport(core), app.safeArea(app.screenSize()));
}

Rect anchoredRect(const UiGraphic& graphic, const CanvasPlacement& placement) {
    Rect r = canvasRect(graphic);
    const Vec2 shift = placement.edgeShift;
    const auto [x, y] = graphic.effectiveAnchor();
    if (x == HorizontalAnchor::Left) r.x -= shift.x;
    if (x == HorizontalAnchor::Right) r.x += shift.x;
    if (x == HorizontalAnchor::Stretch) {
        // The left edge moves out by the shift and the width grows by twice that, so the centre
        // stays put.
        r.x -= shift.x;
        r.width += 2 * shift.x;
    }
    if (y == VerticalAnchor::Bottom) r.y -= shift.y;
    if (y == VerticalAnchor::Top) r.y += shift.y;
    if (y == VerticalAnchor::Stretch) {
        r.y -= shift.y;
        r.height += 2 * shift.y;
    }
    return r;
}

Rect canvasRect(const UiGraphic& graphic) {
    const GameObject& element = graphic.object();
    const Canvas* canvas = canvasOf(element);
    Vec2 centre = element.position().xy();
    Vec3 scale = element.lossyScale();
    if (canvas) {
        const GameObject& root = canvas->object();
        centre = root.inverseTransformPoint(element.position()).xy();
        const Vec3 rootScale = root.lossyScale();
        // Dividing by the root's scale leaves the scale relative to the canvas; a zero root scale
        // is skipped to avoid dividing by it.
        if (rootScale.x != 0) scale.x /= rootScale.x;
        if (rootScale.y != 0) scale.y /= rootScale.y;
    }
    // A negative scale would otherwise give a negative width or height.
    const float w = std::fabs(graphic.size.x * scale.x);
    const float h = std::fabs(graphic.size.y * scale.y);
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

Vec2 canvasToScreen(Vec2 p, const CanvasPlacement& placement) {
    return {placement.centre.x + p.x * placement.scale, placement.centre.y - p.y * placement.scale};
}

Rect canvasToScreen(Rect r, const CanvasPlacement& placement) {
    // Canvas y grows upwards and screen y downwards, so the top edge on the screen is the canvas
    // edge at y + height.
    const Vec2 topLeft = canvasToScreen(Vec2{r.x, r.y + r.height}, placement);
    return {topLeft.x, topLeft.y, r.width * placement.scale, r.height * placement.scale};
}

Rect screenRect(const UiGraphic& graphic, const CanvasPlacement& placement) {
    return canvasToScreen(anchoredRect(graphic, placement), placement);
}

Rect screenRect(const UiGraphic& graphic) {
    const Canvas* canvas = canvasOf(graphic.object());
    if (!canvas) return {0, 0, 0, 0};
    return screenRect(graphic, placeCanvas(*canvas, graphic.core()));
}

}  // namespace cc
