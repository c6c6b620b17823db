#pragma once

#include <optional>
#include <string_view>
#include <vector>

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
//
// The stage's checks run as the object is carried, where it is taken when it
// is on its place, and once more as it is let go, where it is taken anywhere a
// small hand can be said to have aimed at its place (LetGoReach.hpp). A let-go
// that is not taken sends the object home with "TryAgain" and the hint back.
class StageDrag : public DragGesture {
public:
    cc::Vec3 StartPosition;
    cc::Vec3 StartScale;
    int SortingNo = 0;

    [[nodiscard]] const StageDragRules& rules() const { return m_rules; }
    // The number n when the object is the piece stem + n of the row.
    [[nodiscard]] std::optional<int> pieceNumber() const;
    // Where the object goes now, in the world; nothing for a tool worked where
    // it lies. By default a numbered piece's shadow.
    [[nodiscard]] virtual std::optional<cc::Vec3> placeOf() const;
    // The places, shown now, of the other items a child can carry now; by
    // default the shadows of the row's pieces still to be placed.
    [[nodiscard]] virtual std::vector<cc::Vec3> otherOpenPlaces() const;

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
    // The stage's checks of whether the object is at its place, each taking it
    // there when it is: from stagePointerDrag and once more at the let-go.
    virtual void takeIfAtPlace() {}

    // Whether the object is taken at a place in the world: while it is carried,
    // within `onPlace` of it; as it is let go, by the child's reach.
    [[nodiscard]] bool reaches(cc::Vec3 place, float onPlace) const;
    [[nodiscard]] bool reaches(const cc::GameObject& place, float onPlace) const;
    // The same for a place in the space of the object's parent.
    [[nodiscard]] bool reachesLocal(cc::Vec3 place, float onPlace) const;
    // As the object is let go within reach of a target that takes what its
    // trigger meets, the target meets it there.
    void offerTo(cc::GameObject& target);
    [[nodiscard]] bool lettingGo() const { return m_lettingGo; }
    // A check that took a step and keeps the drag for the next one: a let-go
    // that did so is no miss.
    void tookAStep() { m_tookAStep = true; }
    // Adds the places placeStem + n, where they show, of the items itemStem + n
    // (first to last), other than this object, that a child can pick up now.
    void addOpenPlaces(std::vector<cc::Vec3>& places, std::string_view itemStem,
                       std::string_view placeStem, int first, int last) const;
    // Where the named object is in the world, if the scene has it.
    [[nodiscard]] std::optional<cc::Vec3> positionOf(std::string_view name) const;
    // Where an object's collider has its middle: a trigger target's place.
    [[nodiscard]] static std::optional<cc::Vec3> middleOf(const cc::GameObject& target);

    // When the object is piece n and reaches shadow n (0.5 carried): snaps it there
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
    [[nodiscard]] bool takeOnLetGo();
    // Home again without a placement: a sound of its own, and the hint back.
    void answerMiss();

    StageDragRules m_rules;
    bool m_lettingGo = false;
    bool m_tookAStep = false;
    // How far from StartPosition the object has been carried since the press.
    float m_carried = 0;
};

}  // namespace game
