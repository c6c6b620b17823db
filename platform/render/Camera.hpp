#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Reflect.hpp"

namespace cc {

// An orthographic camera looking down +z from its object's position. The
// world is shown in the largest rectangle of the camera's aspect that fits
// the screen's safe area (App::safeArea: the screen less the bands kept for
// banners), centred (letterboxed); screen points outside that rectangle map
// to world points outside the camera's view.
class Camera : public Component {
public:
    static constexpr std::string_view typeName = "Camera";

    float halfHeight = 5.0f;
    float aspect = 1.5f;  // width / height
    Color background{0.96f, 0.90f, 0.80f, 1.0f};

    void setAspect(float a) { aspect = a; }
    [[nodiscard]] float halfWidth() const { return halfHeight * aspect; }

    // The viewport in screen pixels for a screen of the given size.
    [[nodiscard]] Rect viewport(Vec2 screenSize) const;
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
