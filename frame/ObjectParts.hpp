#pragma once

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/anim/Animator.hpp"

namespace game {

// The parts of a scene object the stages reach for most, each throwing
// MissingObject when the object has none.
inline cc::SpriteRenderer& sprite(cc::GameObject& o) {
    return o.component<cc::SpriteRenderer>();
}
inline cc::Animator& animator(cc::GameObject& o) {
    return o.component<cc::Animator>();
}
inline cc::Collider& collider(cc::GameObject& o) {
    return o.component<cc::Collider>();
}

}  // namespace game
