#include "platform/engine/RequireCollider.hpp"

#include <memory>

#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace cc {

void ensureBoxCollider2D(GameObject& object) {
    // get() skips a collider removed this frame: it will be gone by the next.
    if (object.get<BoxCollider2D>()) return;
    auto collider = std::make_unique<BoxCollider2D>();
    if (const auto* renderer = object.get<SpriteRenderer>()) collider->size = renderer->size();
    object.attach(std::move(collider));
}

}  // namespace cc
