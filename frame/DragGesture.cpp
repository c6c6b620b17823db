/*
 * Moves the object with the pointer: a press fixes the offset, each drag applies it, and the
 * subclass hook runs before listeners hear of the step.
 */
#include "frame/DragGesture.hpp"

#include "platform/app/Input.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/RenderModel.hpp"

namespace game {

cc::Vec3 DragGesture::pointerWorld() const {
    // An orthographic camera: the depth (screenPoint.z) does not change x and y.
    return engine().pointer().worldPoint();
}

void DragGesture::pointerDown() {
    // An object at (2, 1) pressed at (1.5, 1) keeps offset (0.5, 0); a drag to (3, 2) then puts it
    // at (3.5, 2).
    offset = object().position() - pointerWorld();
    onActionDown();
    ActionDownEvent.raise();
}

void DragGesture::pointerDrag() {
    const cc::Vec3 p = pointerWorld() + offset;
    object().setPosition({p.x, p.y, 0});
    onActionMove();
    ActionMoveEvent.raise();
}

void DragGesture::pointerUp() {
    engine().input().setCursorVisible(true);
    onActionUp();
    ActionUpEvent.raise();
}

}  // namespace game
