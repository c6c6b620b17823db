#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/core/Routine.hpp"
#include "platform/render/Sprite.hpp"

namespace game {

// The cutting and baking stage's controller, on "Cutting Sceen": the fridge,
// drawer and oven taps, and the timed steps that follow the drops of
// S2_ObjectsDrag, which calls back in here.
class S2_CuttingSceen : public cc::Component {
public:
    static constexpr std::string_view typeName = "S2_CuttingSceen";

    // Set in the scene file.
    cc::Sprite FridgeOpen, FridgeClosed;
    cc::ObjectRef Bar, DoughCutPieces;
    std::vector<cc::ObjectRef> MainObjects;

    // Progress of the stage, shared with its drag components. Zero and false
    // until the controller first starts, which gives them their start values.
    static inline int ObjectCount = 0;
    static inline int HandIndCount = 0;
    static inline int CutShapeCount = 0;
    static inline int TrayPieceCount = 0;
    int cheerCount = 0;
    static inline bool ObjectOnTable = false;
    static inline bool RollingPinRect = false;
    static inline bool DoughCut2 = false;
    cc::Color loadToColor{0, 0, 0, 1};

    void CheerSound();
    void DoorClosed();
    void HandIndicationShow();
    void ObjectsOnTable();
    void KnifeCutting();
    cc::Routine DoughCutting();
    void FlourOnBoard();
    cc::Routine FlourDone();
    void FirstMoldShow();
    void SecondDoughLayer();
    void SecondMoldShow();
    void OvenProcessStart();
    void OvenClose();
    cc::Routine OvenDoorClose();
    void NextLevel();

    // The controller of the running stage, found by its object's name.
    [[nodiscard]] static S2_CuttingSceen& on(cc::Engine& engine);

    static void reflect(cc::Reflect<S2_CuttingSceen>& r);

protected:
    void start() override;
    void update() override;

private:
    cc::Routine BarShow();
    void DoughDrag();

    void tapFridge();
    void tapDrawer();
    void tapOvenDoor();
};

}  // namespace game
