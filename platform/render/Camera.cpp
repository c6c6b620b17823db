/*
 * Converts between screen pixels and world units for an orthographic view. Each conversion starts
 * from viewport(), worked out anew from the screen size passed in, so a changed size or aspect
 * counts from the next call. Screen y grows downwards and world y upwards, hence the flip in both
 * directions.
 */
#include "platform/render/Camera.hpp"

#include "platform/app/App.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/RenderModel.hpp"

#include <algorithm>

namespace cc {

Rect Camera::viewport(Vec2 screen) const {
    if (screen.x <= 0 || screen.y <= 0 || aspect <= 0) return {0, 0, 0, 0};
    const App* app = core().services().find<App>();
    const Rect free = app ? app->safeArea(screen) : Rect{0, 0, screen.x, screen.y};
    // The tighter side limits the fit: 1000 by 500 free at aspect 1.5 gives w = min(1000, 750) =
    // 750 and h = 500, with 125 left on either side.
    const float w = std::min(free.width, free.height * aspect);
    const float h = w / aspect;
    return {free.x + (free.width - w) / 2, free.y + (free.height - h) / 2, w, h};
}

Rect Camera::visibleWorld(Vec2 screenSize) const {
    const Vec3 bottomLeft = screenToWorld({0, screenSize.y}, screenSize);
    const Vec3 topRight = screenToWorld({screenSize.x, 0}, screenSize);
    return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

Vec3 Camera::screenToWorld(Vec2 screen, Vec2 screenSize) const {
    const Rect v = viewport(screenSize);
    const Vec3 c = object().position();
    if (v.width <= 0) return {c.x, c.y, 0};
    // Not clamped: beside the viewport nx falls below 0 or above 1, which visibleWorld needs to
    // reach the screen's corners.
    const float nx = (screen.x - v.x) / v.width;
    const float ny = (screen.y - v.y) / v.height;
    return {c.x + (nx * 2 - 1) * halfWidth(), c.y + (1 - ny * 2) * halfHeight, c.z};
}

Vec2 Camera::worldToScreen(Vec3 world, Vec2 screenSize) const {
    const Rect v = viewport(screenSize);
    const Vec3 c = object().position();
    const float nx = ((world.x - c.x) / halfWidth() + 1) / 2;
    const float ny = (1 - (world.y - c.y) / halfHeight) / 2;
    return {v.x + nx * v.width, v.y + ny * v.height};
}

// The viewport's height spans 2 * halfHeight units: 500 pixels at halfHeight 5 give 50.
float Camera::pixelsPerUnit(Vec2 screenSize) const {
    const Rect v = viewport(screenSize);
    return halfHeight > 0 ? v.height / (2 * halfHeight) : 0;
}

void Camera::onEnable() {
    core().service<RenderModel>().forgetMainCamera();
}

void Camera::onDisable() {
    core().service<RenderModel>().forgetMainCamera();
}

void Camera::reflect(Reflect<Camera>& r) {
    r.field("halfHeight", &Camera::halfHeight)
        .field("aspect", &Camera::aspect)
        .field("background", &Camera::background);
}

}  // namespace cc
