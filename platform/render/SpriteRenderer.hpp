#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/render/Sprite.hpp"

namespace cc {

// The drawing of a scene object: sprite, tint, sorting order, draw size.
class SpriteRenderer : public Component {
public:
    static constexpr std::string_view typeName = "SpriteRenderer";

    Sprite sprite;
    Color color{1, 1, 1, 1};
    int sortingOrder = 0;
    // Non-zero for sliced sprites: the size drawn, in world units.
    Vec2 drawSize{0, 0};
    bool flipX = false;
    bool flipY = false;

    // The size in world units before the object's scale: the draw size if
    // set, else the sprite's natural size.
    [[nodiscard]] Vec2 size() const;

    static void reflect(Reflect<SpriteRenderer>& r);
};

// Child k of the object that has a sprite renderer gets order c - k;
// children without one still use up their k.
void giveChildrenSortingOrder(GameObject& object, int c);

}  // namespace cc
