#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Reflect.hpp"

namespace cc {

// An orthographic camera looking down +z from its object's position. Its
// half-height and aspect make the design area: the part of the world every
// screen shows whole, in the largest rectangle of that aspect that fits the
// screen's safe area (App::safeArea: the screen less the bands kept for
// banners), centred in it. The camera draws the whole screen at that scale,
// so a screen of another shape shows more world beside or above and below
// the design area; every screen point maps to the world point drawn there.
class Camera : public Component {
public:
    static constexpr std::string_view typeName = "Camera";

    float halfHeight = 5.0f;
    float aspect = 1.5f;  // width / height
    Color background{0.96f, 0.90f, 0.80f, 1.0f};

    void setAspect(float a) { aspect = a; }
    [[nodiscard]] float halfWidth() const { return halfHeight * aspect; }

    // The design area in screen pixels for a screen of the given size.
    [[nodiscard]] Rect viewport(Vec2 screenSize) const;
    // The world the whole screen shows, as a rectangle in world units
    // (x, y the bottom-left corner).
    [[nodiscard]] Rect visibleWorld(Vec2 screenSize) const;
    // Screen pixels (origin top-left, y down) to world, at the camera's plane.
    [[nodiscard]] Vec3 screenToWorld(Vec2 screen, Vec2 screenSize) const;
    [[nodiscard]] Vec2 worldToScreen(Vec3 world, Vec2 screenSize) const;
    // Pixels per world unit on that screen.
    [[nodiscard]] float pixelsPerUnit(Vec2 screenSize) const;

    static void reflect(Reflect<Camera>& r);

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace cc
