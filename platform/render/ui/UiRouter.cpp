#include "platform/render/ui/UiRouter.hpp"

#include <algorithm>

#include "platform/app/App.hpp"
#include "platform/app/PointerEvent.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/ui/Button.hpp"
#include "platform/render/ui/Canvas.hpp"
#include "platform/render/ui/UiGraphic.hpp"
#include "platform/render/ui/UiLayout.hpp"

namespace cc {

namespace {

void collect(GameObject& object, std::vector<UiGraphic*>& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && g->visible()) out.push_back(g);
    for (std::size_t i = 0; i < object.children().size(); ++i) collect(*object.children()[i], out);
}

}  // namespace

std::vector<UiGraphic*> UiRouter::graphicsInDrawOrder() const {
    std::vector<Canvas*> canvases;
    m_core.graph().forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        auto* canvas = o.get<Canvas>();
        if (!canvas || !canvas->isActiveAndEnabled()) return;
        // A canvas inside another belongs to the outer one's tree.
        if (o.parent() && canvasOf(*o.parent())) return;
        canvases.push_back(canvas);
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<UiGraphic*> out;
    for (Canvas* canvas : canvases) collect(canvas->object(), out);
    return out;
}

UiGraphic* UiRouter::hitTest(Vec2 screen) const {
    const std::vector<UiGraphic*> graphics = graphicsInDrawOrder();
    if (graphics.empty()) return nullptr;
    const Rect viewport = uiViewport(m_core);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        UiGraphic* g = *it;
        if (!g->raycastTarget) continue;
        const Canvas* canvas = canvasOf(g->object());
        if (canvasToScreen(canvasRect(*g), placeCanvas(*canvas, viewport)).contains(screen))
            return g;
    }
    return nullptr;
}

Button* UiRouter::buttonFor(const UiGraphic& graphic) {
    for (const GameObject* o = &graphic.object(); o; o = o->parent()) {
        for (const auto& c : o->components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->isActiveAndEnabled())
                return b->interactable ? b : nullptr;
        if (o->get<Canvas>()) break;
    }
    return nullptr;
}

Button* UiRouter::pressedButton() const {
    return dynamic_cast<Button*>(m_core.graph().resolve(m_pressed));
}

void UiRouter::clearPress() {
    if (Button* b = pressedButton()) b->setPressState(false, false);
    m_pressed = {};
}

bool UiRouter::route(const PointerEvent& input) {
    const Vec2 at = input.pointerPosition();
    if (input.wentDown()) {
        clearPress();
        m_ownsPress = false;
        if (UiGraphic* hit = hitTest(at)) {
            m_ownsPress = true;
            if (Button* b = buttonFor(*hit)) m_pressed = b->id();
        }
    }
    const bool owns = m_ownsPress;
    Button* button = pressedButton();
    if (button && !button->takesPresses()) {
        // Disabled or made non-interactable mid-press: the click is off.
        clearPress();
        button = nullptr;
    }
    bool over = false;
    if (button) {
        const UiGraphic* hit = hitTest(at);
        over = hit && buttonFor(*hit) == button;
        button->setPressState(true, over);
    }
    if (input.released() || !input.held()) {
        clearPress();
        m_ownsPress = false;
        if (button && over && input.released()) button->click();
    }
    return owns;
}

}  // namespace cc
