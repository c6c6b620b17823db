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

CanvasPlacement placeCanvas(const Canvas& canvas, Rect viewport) {
    const Vec2 ref = canvas.referenceSize;
    const float scale =
        ref.x > 0 && ref.y > 0 ? std::min(viewport.width / ref.x, viewport.height / ref.y) : 0;
    return {viewport.center(), scale};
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
        if (rootScale.x != 0) scale.x /= rootScale.x;
        if (rootScale.y != 0) scale.y /= rootScale.y;
    }
    const float w = std::fabs(graphic.size.x * scale.x);
    const float h = std::fabs(graphic.size.y * scale.y);
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

Vec2 canvasToScreen(Vec2 p, const CanvasPlacement& placement) {
    return {placement.centre.x + p.x * placement.scale, placement.centre.y - p.y * placement.scale};
}

Rect canvasToScreen(Rect r, const CanvasPlacement& placement) {
    const Vec2 topLeft = canvasToScreen(Vec2{r.x, r.y + r.height}, placement);
    return {topLeft.x, topLeft.y, r.width * placement.scale, r.height * placement.scale};
}

Rect screenRect(const UiGraphic& graphic) {
    const Canvas* canvas = canvasOf(graphic.object());
    if (!canvas) return {0, 0, 0, 0};
    return canvasToScreen(canvasRect(graphic), placeCanvas(*canvas, uiViewport(graphic.core())));
}

}  // namespace cc
