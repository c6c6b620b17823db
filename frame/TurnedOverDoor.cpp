/*
 * Finds which door of a numbered row has its flipped leaf under a point, testing the leaves in
 * rising order.
 */
#include "frame/TurnedOverDoor.hpp"

#include "platform/core/Names.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"

namespace game {

std::optional<int> turnedOverDoorAt(cc::Engine& engine, std::string_view stem, int first, int last,
                                    cc::Vec3 point) {
    for (int n = first; n <= last; ++n) {
        const cc::GameObject& door = engine.find(cc::numbered(stem, n));
        // The world scale decides, so a flipped parent counts too; zero is not turned over.
        if (door.lossyScale().x >= 0) continue;
        const auto& leaf = door.component<cc::BoxCollider2D>();
        const cc::Bounds outline = cc::worldBoxOf(door, {leaf.offset.x, leaf.offset.y, 0},
                                                  {leaf.size.x / 2, leaf.size.y / 2, 0});
        // Where two leaves overlap, the lower number wins.
        if (outline.containsXY(point.xy())) return n;
    }
    return std::nullopt;
}

}  // namespace game
