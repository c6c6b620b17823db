/*
 * Finds which graphic and button the pointer is on and carries a press from going down to its
 * release. The graphics of each outermost canvas are cached until the core's structure version
 * changes, while canvas order and visibility are worked out again at each call. hitTest walks that
 * draw order backwards, buttonFor climbs from the graphic hit to a button, and route keeps the
 * press between frames and clicks on release.
 */
#include "platform/render/ui/UiRouter.hpp"

#include <utility>

#include "platform/app/App.hpp"
#include "platform/app/PointerEvent.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/ui/Button.hpp"
#include "platform/render/ui/Canvas.hpp"
#include "platform/render/ui/UiGraphic.hpp"
#include "platform/render/ui/UiLayout.hpp"

namespace cc {

namespace {

// Parents are added before their children and siblings in order, so later entries are drawn on
// top; an inactive object cuts off its whole subtree.
void collect(GameObject& object, std::vector<UiGraphic*>& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<UiGraphic*>(c.get())) out.push_back(g);
    for (std::size_t i = 0; i < object.children().size(); ++i) collect(*object.children()[i], out);
}

}  // namespace

void UiRouter::refreshTrees() const {
    if (m_treesVersion == m_core.structureVersion()) return;
    m_trees.clear();
    m_members.clear();
    m_core.graph().forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        auto* canvas = o.get<Canvas>();
        if (!canvas) return;
        // A canvas inside another belongs to the outer one's tree.
        if (o.parent() && canvasOf(*o.parent())) return;
        // The tree is kept as indices because m_members may reallocate while later canvases are
        // collected.
        const std::size_t begin = m_members.size();
        collect(o, m_members);
        m_trees.push_back({canvas, begin, m_members.size()});
    });
    m_treesVersion = m_core.structureVersion();
}

const std::vector<UiGraphic*>& UiRouter::graphicsInDrawOrder() const {
    refreshTrees();
    // By sorting order, ties kept in hierarchy order: an insertion sort, as
    // there are few canvases and it needs no buffer.
    m_sorted.clear();
    for (const CanvasTree& tree : m_trees) {
        if (!tree.canvas->isActiveAndEnabled()) continue;
        // The pointers into m_trees hold because only refreshTrees changes that vector, and it has
        // already run in this call.
        m_sorted.push_back(&tree);
        // Strictly greater keeps ties in order: 0, 2 followed by another 0 becomes 0, 0, 2, with
        // the new 0 behind the first.
        for (std::size_t i = m_sorted.size() - 1;
             i > 0 && m_sorted[i - 1]->canvas->sortingOrder > tree.canvas->sortingOrder; --i)
            std::swap(m_sorted[i - 1], m_sorted[i]);
    }
    m_drawOrder.clear();
    for (const CanvasTree* tree : m_sorted)
        for (std::size_t i = tree->begin; i < tree->end; ++i)
            if (m_members[i]->visible()) m_drawOrder.push_back(m_members[i]);
    return m_drawOrder;
}

UiGraphic* UiRouter::hitTest(Vec2 screen) const {
    const std::vector<UiGraphic*>& graphics = graphicsInDrawOrder();
    if (graphics.empty()) return nullptr;
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        UiGraphic* g = *it;
        if (!g->raycastTarget) continue;
        const Canvas* canvas = canvasOf(g->object());
        if (screenRect(*g, placeCanvas(*canvas, m_core)).contains(screen)) return g;
    }
    return nullptr;
}

Button* UiRouter::buttonFor(const UiGraphic& graphic) {
    for (const GameObject* o = &graphic.object(); o; o = o->parent()) {
        // The nearest enabled button ends the climb even when it is not interactable, so a press
        // on it does not fall through to a button further up.
        for (const auto& c : o->components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->isActiveAndEnabled())
                return b->interactable ? b : nullptr;
        if (o->get<Canvas>()) break;
    }
    return nullptr;
}

Button* UiRouter::pressedButton() const {
    // The press is held as an id and looked up at each use, so no button pointer is kept from
    // frame to frame.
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
    // Copied before the release below resets the flag, so the frame of the release still counts as
    // the UI's.
    const bool owns = m_ownsPress;
    Button* button = pressedButton();
    if (button && !button->takesPresses()) {
        // Disabled or made non-interactable mid-press: the click is off.
        clearPress();
        button = nullptr;
    }
    bool over = false;
    if (button) {
        // The hit is tested again each frame: sliding off the button lifts the pressed look, and
        // sliding back restores it.
        const UiGraphic* hit = hitTest(at);
        over = hit && buttonFor(*hit) == button;
        button->setPressState(true, over);
    }
    // A pointer that is no longer held but reports no release ends the press without a click. The
    // press is cleared before click() runs, so whatever the click sets off finds none pending.
    if (input.released() || !input.held()) {
        clearPress();
        m_ownsPress = false;
        if (button && over && input.released()) button->click();
    }
    return owns;
}

}  // namespace cc
