/*
 * Registers the canvas's fields and finds an object's canvas by walking up from the object itself,
 * so among nested canvases the innermost wins.
 */
#include "platform/render/ui/Canvas.hpp"

namespace cc {

void Canvas::reflect(Reflect<Canvas>& r) {
    r.field("referenceSize", &Canvas::referenceSize).field("sortingOrder", &Canvas::sortingOrder);
}

Canvas* canvasOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->get<Canvas>()) return c;
    return nullptr;
}

}  // namespace cc
