#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/core/Reflect.hpp"

namespace cc {

// A plain drag-and-drop for engine test scenes and the playground: follows
// the pointer at the offset it was picked up with, and on release snaps to
// its target when close enough. It logs what happened, so runner scripts can
// `expect` it: "picked NAME", "NAME dropped on TARGET", "NAME dropped away".
class DragProbe : public Component {
public:
    static constexpr std::string_view typeName = "DragProbe";

    ObjectRef target;
    float snapDistance = 0.5f;

    [[nodiscard]] bool handlesPointer() const override { return true; }
    void pointerDown() override;
    void pointerDrag() override;
    void pointerUp() override;

    static void reflect(Reflect<DragProbe>& r);

private:
    [[nodiscard]] Vec3 pointerWorld() const;
    Vec3 m_offset;
};

}  // namespace cc
