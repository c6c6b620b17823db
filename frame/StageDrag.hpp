#pragma once

#include <optional>

#include "frame/DragGesture.hpp"
#include "frame/StageDragRules.hpp"
#include "platform/tween/TweenHandle.hpp"

namespace cc {
class Image;
}

namespace game {

// The frame of the four stage drag components: remembers where the object
// started, lifts it on pick-up (order 20, "DragSound1", a numbered piece
// grows to its shadow) and drops it on release; the placement of a numbered
// piece on its shadow is there for the stage's drag checks to call.
class StageDrag : public DragGesture {
public:
    cc::Vec3 StartPosition;
    cc::Vec3 StartScale;
    int SortingNo = 0;

    [[nodiscard]] const StageDragRules& rules() const { return m_rules; }
    // The number n when the object is the piece stem + n of the row.
    [[nodiscard]] std::optional<int> pieceNumber() const;

    // StartPosition, StartScale and SortingNo, after the gesture's fields.
    template <class T>
    static void reflectStageDrag(cc::Reflect<T>& r) {
        reflectGesture(r);
        r.field("StartPosition", &StageDrag::StartPosition)
            .field("StartScale", &StageDrag::StartScale)
            .field("SortingNo", &StageDrag::SortingNo);
    }

protected:
    explicit StageDrag(const StageDragRules& rules) : m_rules(rules) {}

    void start() final;
    void onActionDown() final;
    void onActionMove() final;
    void onActionUp() final;

    // The stage's own work, after the shared part of start and of each event.
    virtual void stageStart() {}
    virtual void stagePointerDown() {}
    virtual void stagePointerDrag() {}
    virtual void stagePointerUp() {}

    // When the object is piece n and within 0.5 of shadow n: snaps it there
    // (counter, tick, cheer, sound, sparkle, jump, turn), removes the drag and
    // the collider, and returns the turn, whose completion is the stage's.
    std::optional<cc::TweenHandle> placeOnShadow();
    // Takes the drag and the box collider away: the object can no longer be picked up.
    void removeSelfAndCollider();

private:
    [[nodiscard]] cc::Image& tickOf(int n) const;
    void pickUpPrelude();
    void liftPiece();
    void dropPiece();

    StageDragRules m_rules;
};

}  // namespace game
