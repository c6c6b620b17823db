/*
 * Drags an object by the pointer in world space, keeping the grip from press to release, then
 * tests the distance to the target.
 */
#include "platform/testing/DragProbe.hpp"

#include "platform/app/PointerEvent.hpp"
#include "platform/core/Core.hpp"
#include "platform/engine/RequireCollider.hpp"

namespace cc {

Vec3 DragProbe::pointerWorld() const {
    return core().service<const PointerEvent>().worldPoint();
}

void DragProbe::pointerDown() {
    // With the object at x 3 and the pointer at 2.5 the offset is 0.5, so a drag to 4 puts the
    // object at 4.5 without a jump.
    m_offset = object().position() - pointerWorld();
    log("picked " + object().name());
}

void DragProbe::pointerDrag() {
    const Vec3 p = pointerWorld() + m_offset;
    object().setPosition({p.x, p.y, object().position().z});
}

void DragProbe::pointerUp() {
    // Depth is left out of the distance, and exactly snapDistance still counts; the snap then
    // takes the target's z as well.
    if (target && (object().position().xy() - target->position().xy()).length() <= snapDistance) {
        object().setPosition(target->position());
        log(object().name() + " dropped on " + target->name());
    } else {
        log(object().name() + " dropped away");
    }
}

void DragProbe::reflect(Reflect<DragProbe>& r) {
    r.field("target", &DragProbe::target).field("snapDistance", &DragProbe::snapDistance);
    requireBoxCollider2D(r);
}

}  // namespace cc
