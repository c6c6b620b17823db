#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "frame/StageDrag.hpp"

namespace game {

// The house stage's drag: knows every draggable object of the stage by name
// (and the due tray piece by the stage's count), snaps each onto its target
// and hands over to the controller; a release short of the target sends the
// object back.
class S3_DragScript : public StageDrag {
public:
    static constexpr std::string_view typeName = "S3_DragScript";

    // Local position at start: a tray piece goes back to its place on the tray.
    cc::Vec3 StartPosition2;

    S3_DragScript();

    static void reflect(cc::Reflect<S3_DragScript>& r);

protected:
    void stageStart() override;
    void stagePointerDown() override;
    void stagePointerDrag() override;
    void stagePointerUp() override;
    void takeIfAtPlace() override;
    [[nodiscard]] std::optional<cc::Vec3> placeOf() const override;
    [[nodiscard]] std::vector<cc::Vec3> otherOpenPlaces() const override;

private:
    // The house piece the carried tray piece is due on, if it is that piece.
    [[nodiscard]] cc::GameObject* duePieceTarget() const;
    void placeFetchedItem();
    void dragBoard();
    void dragBlade();
    void dragTray();
    void dragTube();
    void dragCandy();
    void restHand();
};

}  // namespace game
