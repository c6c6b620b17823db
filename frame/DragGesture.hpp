#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/engine/RequireCollider.hpp"

namespace game {

// What every drag component shares: the object follows the pointer at the
// offset it was picked up with, flat on z = 0, and each pointer event ends by
// raising its event, after the component's own work.
class DragGesture : public cc::Component {
public:
    // Its z is the screen depth of the pointer's world point; nothing writes it.
    cc::Vec3 screenPoint;
    // Object minus pointer, taken once per press.
    cc::Vec3 offset;
    cc::Event<> ActionDownEvent;
    cc::Event<> ActionMoveEvent;
    cc::Event<> ActionUpEvent;

    [[nodiscard]] bool handlesPointer() const final { return true; }
    void pointerDown() final;
    void pointerDrag() final;
    void pointerUp() final;

    // The shared fields, and the box collider every drag component needs.
    template <class T>
    static void reflectGesture(cc::Reflect<T>& r) {
        r.field("screenPoint", &DragGesture::screenPoint).field("offset", &DragGesture::offset);
        cc::requireBoxCollider2D(r);
    }

protected:
    // The component's own work for each event.
    virtual void onActionDown() {}
    virtual void onActionMove() {}
    virtual void onActionUp() {}

    [[nodiscard]] cc::Vec3 pointerWorld() const;
};

}  // namespace game
