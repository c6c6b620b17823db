#pragma once

#include <vector>

#include "platform/core/Ids.hpp"
#include "platform/core/Math.hpp"

namespace cc {

class Button;
class Core;
class UiGraphic;
struct PointerEvent;

// The UI's share of the pointer. A press lands on the topmost visible
// raycast-target graphic under it; the first enabled button at or above that
// graphic (up to its canvas) is pressed if it is interactable. Either way the
// UI keeps the press from the world until the pointer is released: a
// non-interactable button's graphic still blocks what lies behind it.
class UiRouter {
public:
    explicit UiRouter(Core& core) : m_core(core) {}

    // Every visible graphic, bottom first: canvases by sorting order (ties in
    // hierarchy order), then each canvas's tree depth first.
    [[nodiscard]] std::vector<UiGraphic*> graphicsInDrawOrder() const;
    // The topmost visible raycast target under the screen point, or nullptr.
    [[nodiscard]] UiGraphic* hitTest(Vec2 screen) const;
    // The button a press on the graphic goes to, or nullptr.
    [[nodiscard]] static Button* buttonFor(const UiGraphic& graphic);

    // This frame's pointer; true while the UI owns the current press.
    bool route(const PointerEvent& pointer);
    [[nodiscard]] Button* pressedButton() const;

private:
    void clearPress();

    Core& m_core;
    ComponentId m_pressed;
    bool m_ownsPress = false;
};

}  // namespace cc
