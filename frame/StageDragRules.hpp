#pragma once

#include <string_view>

namespace cc {
class GameObject;
}

namespace game {

// The sorting order a numbered piece takes once it sits on its shadow.
enum class PlacedSorting {
    CounterPlusSix,  // the stage's placement counter + 6: later pieces draw on top
    ShadowOrder,     // the shadow's own sorting order
};

// One stage's row of the shared drag rules: its numbered pieces, their
// shadows and what a placement touches. A stage drag component passes its
// row to StageDrag and adds only its own checks.
struct StageDragRules {
    std::string_view pieceStem;   // "Obj" + n
    std::string_view shadowStem;  // "ShadowObj" + n
    int firstPiece = 1;
    int lastPiece = 0;
    float liftTime = 0.2f;
    float dropTime = 0.3f;
    // The stage controller's static count of placed pieces.
    int* placementCounter = nullptr;
    PlacedSorting placedSorting = PlacedSorting::ShadowOrder;
    // The scene object that carries the stage controller, and its cheer.
    std::string_view controllerObject;
    void (*cheer)(cc::GameObject& controllerObject) = nullptr;
    std::string_view sparkle;  // the particle effect moved onto a placed piece
    // The kitchen raises the sorting order before the pick-up sound; the others after.
    bool soundBeforeSorting = true;
};

// The cheer of a stage whose controller class is C: `.cheer = &cheerOf<S2_CuttingSceen>`.
template <class C>
void cheerOf(cc::GameObject& controllerObject);

}  // namespace game

#include "platform/core/GameObject.hpp"

template <class C>
void game::cheerOf(cc::GameObject& controllerObject) {
    controllerObject.component<C>().CheerSound();
}
