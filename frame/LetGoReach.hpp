#pragma once

#include <vector>

#include "platform/core/Math.hpp"

namespace game {

// How far from its place an item a child lets go of is still taken there. On
// the phone the game is made for (6.1 inches, held sideways) a world unit is
// about 6.5 mm: 3 units are some 2 cm, about what a small child's drop misses by.
inline constexpr float kChildReach = 3.0f;
// An item never carried farther than this from where it was picked up was
// only touched: a tap moves it by a millimetre or two.
inline constexpr float kCarriedAway = 0.3f;
// A drop this near another open place is on that place, not near one's own.
inline constexpr float kOnAnotherPlace = 0.6f;

// Where an item was let go and where it goes, how far from where it was
// picked up it was carried at most, and the places, shown, that wait for
// the other items a child can carry now.
struct LetGo {
    cc::Vec3 at;
    cc::Vec3 place;
    float carried = 0;
    std::vector<cc::Vec3> otherPlaces;
};

// Taken when the item was carried away from where it lay, is within a child's
// reach of its place, and is not lying on another open place instead: a
// child who drops the flour on the spoon's place is still told "not there".
[[nodiscard]] bool takenOnLetGo(const LetGo& drop);

}  // namespace game
