#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "frame/StageDrag.hpp"

namespace game {

// The cutting stage's one drag component: every draggable object of the
// stage, told apart by its name (the items, the dough, the knife, the
// halves, the flour, the rolling pin, the moulds, the cut shapes, the tray).
class S2_ObjectsDrag : public StageDrag {
public:
    static constexpr std::string_view typeName = "S2_ObjectsDrag";

    // Local positions (relative to the parent) of the dough-preparation drops.
    cc::Vec2 FullDoughPosition;
    cc::Vec2 MainKnifePosition;
    cc::Vec2 Cut2BowlPosition;
    cc::Vec2 FlourBoardPosition;
    // The movement latch: 1 while RollPinPos holds a position not left since.
    int b = 0;
    cc::Vec3 RollPinPos;

    S2_ObjectsDrag();

    static void reflect(cc::Reflect<S2_ObjectsDrag>& r);

protected:
    void stageStart() override;
    void stagePointerDown() override;
    void stagePointerDrag() override;
    void stagePointerUp() override;
    void takeIfAtPlace() override;
    [[nodiscard]] std::optional<cc::Vec3> placeOf() const override;
    [[nodiscard]] std::vector<cc::Vec3> otherOpenPlaces() const override;

private:
    // A local place of the dough work, in the world.
    [[nodiscard]] cc::Vec3 inWorld(cc::Vec2 local) const;
    void itemToTable();
    void doughToBoard();
    void knifeToDough();
    void halfToBowl();
    void halfToBoard();
    void flourToBoard();
    void movementLatch();
    void rollingCheck();
    void mouldCut();
    void shapeToTray(int n);
    void trayToOven();
    void releaseCompletion();

    // The drag and whichever box collider the object carries, 3D or the 2D
    // one fitted when the drag was attached: nothing is left to hold presses.
    void removeSelfAndBoxColliders();
};

}  // namespace game
