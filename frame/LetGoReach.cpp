#include "frame/LetGoReach.hpp"

namespace game {

namespace {
// On the screen's plane: a place's depth is only its drawing order.
float across(cc::Vec3 a, cc::Vec3 b) {
    return cc::distance(cc::Vec3{a.x, a.y, 0}, cc::Vec3{b.x, b.y, 0});
}
}  // namespace

bool takenOnLetGo(const LetGo& drop) {
    const float toPlace = across(drop.at, drop.place);
    if (toPlace > kChildReach || drop.carried < kCarriedAway) return false;
    for (const cc::Vec3& other : drop.otherPlaces) {
        const float toOther = across(drop.at, other);
        if (toOther <= kOnAnotherPlace && toOther < toPlace) return false;
    }
    return true;
}

}  // namespace game
