/*
 * Walks the scene graph and turns each stage drag that passes the filters into one entry, pressed
 * at its collider's middle.
 */
#include "frame/LiveDrags.hpp"

#include "frame/StageDrag.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/Collider.hpp"

namespace game {

std::vector<cc::LiveDrag> liveDrags(cc::Engine& engine) {
    std::vector<cc::LiveDrag> drags;
    engine.graph().forEachObject([&](cc::GameObject& o) {
        if (!o.activeInHierarchy() || o.destroyed()) return;
        const auto* drag = o.get<StageDrag>();
        const auto* collider = o.get<cc::Collider>();
        if (!drag || drag->removed() || !drag->isActiveAndEnabled() || !collider ||
            !collider->enabled())
            return;
        const std::optional<cc::Bounds> bounds = collider->bounds();
        // An enabled collider may still have no bounds, and then there is no point to press.
        if (!bounds) return;
        drags.push_back({&o, bounds->center(), drag->placeOf(), drag->otherOpenPlaces()});
    });
    return drags;
}

}  // namespace game
