#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/render/Sprite.hpp"

namespace game {

// The kitchen stage's controller, shared by its three scenes: fetches from
// the fridge and the cupboards, then the bowl's steps one after the other.
class _1KitchenSceen : public cc::Component {
public:
    static constexpr std::string_view typeName = "_1KitchenSceen";

    // Set in the scene file. FrezerDoor: 0 the open fridge, 1 the closed one.
    std::vector<cc::Sprite> FrezerDoor;
    static inline _1KitchenSceen* instance = nullptr;
    std::vector<cc::ObjectRef> MainIngridients;
    std::vector<cc::ObjectRef> MainIngridients2nd;
    std::vector<cc::ObjectRef> BowlIng_Layer;
    std::vector<cc::Vec3> MainIngJumpPos;
    cc::ObjectRef Bar, Bar2, Bar3;
    int cheerCount = 0;

    // Progress of the stage, shared with the drag and the bowl; reset by start only.
    static inline int IngCount = 0;
    static inline int DragCount = 0;
    static inline bool IngCollected = false;
    static inline bool MolasisCap = false;
    static inline bool BitterMixingBowl = false;
    static inline bool dragTime = false;
    cc::Color loadToColor{0, 0, 0, 1};
    static inline bool SpatulaMIxing = false;
    static inline bool SpoonUse = false;
    bool Cooking1 = false, Cooking2 = false, Cooking3 = false;

    void CheerSound();
    void DoorClosed();
    void DoorClosed2();
    void DoorOpen();
    void IngOnTable();
    void IngOnTable2();
    void IngOnTable3();
    void AddMainDrag();
    void IngridientAdd();
    void AddEffect();
    void bitterMixingDrag();
    void BakingPowderCollect();
    void SecondMixture();
    void SceenEnd();
    void NextLevel();

    // `instance`, or MissingObject when no kitchen scene is running.
    [[nodiscard]] static _1KitchenSceen& current();
    // The element of MainIngridients for step n; throws MissingObject past the end.
    [[nodiscard]] cc::GameObject& ingredient(int n) const;

    static void reflect(cc::Reflect<_1KitchenSceen>& r);

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void EndMixture2();
    void BitterDragAdd2();
    void SpoonAnimChange();
    void BitterMixing();

    void tapCupboard(int door);
    void tapFridge();
    void setFridgeSprite(int element);
};

}  // namespace game
