#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Ids.hpp"
#include "platform/core/Math.hpp"

namespace cc {

class Button;
class Canvas;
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
    // hierarchy order), then each canvas's tree depth first. The list is the
    // router's own, valid until the next call.
    [[nodiscard]] const std::vector<UiGraphic*>& graphicsInDrawOrder() const;
    // The topmost visible raycast target under the screen point, or nullptr.
    [[nodiscard]] UiGraphic* hitTest(Vec2 screen) const;
    // The button a press on the graphic goes to, or nullptr.
    [[nodiscard]] static Button* buttonFor(const UiGraphic& graphic);

    // This frame's pointer; true while the UI owns the current press.
    bool route(const PointerEvent& pointer);
    [[nodiscard]] Button* pressedButton() const;

private:
    // A canvas that is no other canvas's, with the graphics on active
    // objects of its tree: m_members[begin, end).
    struct CanvasTree {
        Canvas* canvas;
        std::size_t begin, end;
    };

    void clearPress();
    void refreshTrees() const;

    Core& m_core;
    ComponentId m_pressed;
    bool m_ownsPress = false;
    // Rebuilt when the core's structure changes; sorting orders and
    // visibility are read at every call. Kept to reuse their storage.
    mutable std::vector<CanvasTree> m_trees;  // hierarchy order
    mutable std::vector<UiGraphic*> m_members;
    mutable std::uint64_t m_treesVersion = 0;
    mutable std::vector<const CanvasTree*> m_sorted;
    mutable std::vector<UiGraphic*> m_drawOrder;
};

}  // namespace cc
