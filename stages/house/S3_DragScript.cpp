/*
 * Handles the dragging in the house stage: the fetched items, the board, the icing blade, the tray
 * and its pieces, the icing tube and the candies. A drag step raises the object's drawing order
 * and calls takeIfAtPlace, which picks a routine by name; a hit starts the landing tweens, removes
 * this component and reports to S3_MakingHouse, at once or when a tween ends. A release away from
 * the place is answered in stagePointerUp with tweens back to the start. Which target counts
 * depends on the controller's static counters, so the same object can have different places at
 * different moments.
 */
#include "stages/house/S3_DragScript.hpp"

#include <string>

#include "frame/ObjectParts.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Names.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/anim/Animator.hpp"
#include "platform/tween/Tweens.hpp"
#include "stages/house/S3_MakingHouse.hpp"

namespace game {

namespace {

using House = S3_MakingHouse;

// Obj1 to Obj5 belong to ShadowObj1 to ShadowObj5 and are counted in House::ObjectCount, the
// number on which placeFetchedItem bases its choice at 3 and 5.
const StageDragRules kHouseRow{"Obj",
                               "ShadowObj",
                               1,
                               5,
                               0.2f,
                               0.3f,
                               &House::ObjectCount,
                               PlacedSorting::ShadowOrder,
                               "Making House",
                               &cheerOf<House>,
                               "Show1",
                               /*soundBeforeSorting=*/true};

constexpr int kCarried = 20;
// The pieces lying on the tray have orders of their own. While the tray is carried at 20 they go
// to 22 to stay in front of it, and on the table they drop to 11.
constexpr int kCarriedTrayPieces = 22, kTrayPiecesOnTable = 11;
constexpr int kBladeOnTable = 16;
constexpr int kHomeSorting = 2;
constexpr float kJumpPower = 0.5f, kJumpTime = 0.5f;
constexpr float kReturnTime = 0.3f;

House& controller(cc::Engine& e) {
    return e.find("Making House").component<House>();
}
void burst(cc::Engine& e, std::string_view name) {
    e.find(name).component<cc::ParticleEffect>().play();
}
// Every tween of the stage runs at an even pace.
cc::TweenHandle linear(cc::TweenHandle tween) {
    // Returns the handle, so a completion can still be chained after the easing is set.
    tween.ease(cc::Ease::Linear);
    return tween;
}
void setTrayPiecesSorting(cc::Engine& e, int order) {
    for (int n = 1; n <= 6; ++n) sprite(e.find(cc::numbered("TrayPiece", n))).sortingOrder = order;
}

}  // namespace

S3_DragScript::S3_DragScript() : StageDrag(kHouseRow) {}

void S3_DragScript::stageStart() {
    // Kept in the parent's space beside the world StartPosition: stagePointerUp sends a tray piece
    // back with localMove, which still fits if the parent has been moved in between.
    StartPosition2 = object().localPosition();
}

void S3_DragScript::restHand() {
    animator(find("HandIndication")).play("S3 Hand Anim");
}

void S3_DragScript::stagePointerDown() {
    const std::string& name = object().name();
    if (House::ObjectOnTable) restHand();
    if (name == "tray") linear(engine().tweens().scale(object(), {0.9f, 0.9f, 0}, 0.2f));
    // The tray piece phase: a piece is due and the table phase is over. The due house piece lights
    // up as the goal and the pointer with the same number goes out; stagePointerUp reverses both.
    if (House::TrayPieceCount > 0 && !House::ObjectOnTable) {
        const int n = House::TrayPieceCount;
        sprite(find(cc::numbered("HousePiece", n))).setEnabled(true);
        const cc::Vec3 s = object().localScale();
        // Adds to the present scale, so a piece at 1 by 1 grows to 1.8 by 1.8 while it is held.
        linear(engine().tweens().scale(object(), {s.x + 0.8f, s.y + 0.8f, 0}, 0.2f));
        sprite(find(cc::numbered("pointer", n))).setEnabled(false);
    }
    // The third candy's shadow stays hidden while it is carried.
    for (int j = 1; j <= 2; ++j)
        if (name == cc::numbered("Candy", j))
            sprite(find(cc::numbered("CandyShadow", j))).setEnabled(true);
}

void S3_DragScript::stagePointerDrag() {
    // Set before the place is tested, because a landing writes the final order and would otherwise
    // be overwritten with 20.
    sprite(object()).sortingOrder = kCarried;
    takeIfAtPlace();
}

void S3_DragScript::takeIfAtPlace() {
    // A snap removes this component; the rows after it cannot match the same object.
    placeFetchedItem();
    if (removed()) return;
    const std::string& name = object().name();
    if (name == "Board") dragBoard();
    if (name == "Icing Blade") dragBlade();
    if (name == "tray") dragTray();
    if (name == "IcerTube") dragTube();
    // The prefix is just a quick filter; dragCandy compares the full name for numbers 1 to 3.
    if (name.rfind("Candy", 0) == 0) dragCandy();
    // A tray piece meets its house piece's trigger while carried; let go near it, too.
    if (lettingGo())
        if (cc::GameObject* piece = duePieceTarget()) offerTo(*piece);
}

// Gives a target just for the piece whose turn it is: at TrayPieceCount 3, "TrayPiece3" gets
// HousePiece3, while other objects, or a count of 0, get null. Both the release and placeOf rely
// on this.
cc::GameObject* S3_DragScript::duePieceTarget() const {
    const int n = House::TrayPieceCount;
    if (n <= 0 || object().name() != cc::numbered("TrayPiece", n)) return nullptr;
    return core().graph().find(cc::numbered("HousePiece", n));
}

std::optional<cc::Vec3> S3_DragScript::placeOf() const {
    if (std::optional<cc::Vec3> shadow = StageDrag::placeOf()) return shadow;
    const std::string& name = object().name();
    if (name == "Board") return positionOf("BoardShadow");
    // The blade has two goals in turn: the bowl's spot, ShadowObj1, at IcingBladeCount 1, and the
    // board after that, as in dragBlade.
    if (name == "Icing Blade")
        return positionOf(House::IcingBladeCount == 1 ? "ShadowObj1" : "BoardShadow");
    if (name == "tray") return positionOf("TrayShadow");
    // RoofIcingNo picks the side of the roof, so the tube's place changes with the controller's
    // progress.
    if (name == "IcerTube") return positionOf(cc::numbered("ShadowIcerTube", House::RoofIcingNo));
    for (int j = 1; j <= 3; ++j)
        if (name == cc::numbered("Candy", j)) return positionOf(cc::numbered("CandyShadow", j));
    if (const cc::GameObject* piece = duePieceTarget()) return middleOf(*piece);
    return std::nullopt;
}

std::vector<cc::Vec3> S3_DragScript::otherOpenPlaces() const {
    std::vector<cc::Vec3> places = StageDrag::otherOpenPlaces();
    // Adds the three candies to the open places the frame reports for the fetched items.
    addOpenPlaces(places, "Candy", "CandyShadow", 1, 3);
    return places;
}

void S3_DragScript::placeFetchedItem() {
    std::optional<cc::TweenHandle> turn = placeOnShadow();
    if (!turn) return;
    // The decision belongs to this placement's count, not to the count when the turn ends.
    const int placed = House::ObjectCount;
    // Other counts need no follow-up. With three items down, ObjectsOnTable1 runs; with five,
    // IcerTubeOnTable; in both cases the doors are closed afterwards.
    if (placed != 3 && placed != 5) return;
    cc::Engine& e = engine();
    // Attached to the turn, so the table changes after the item has settled. `placed` is copied,
    // since a further item could raise the counter in the meantime.
    turn->onComplete([&e, placed] {
        House& stage = controller(e);
        if (placed == 3)
            stage.ObjectsOnTable1();
        else
            stage.IcerTubeOnTable();
        stage.DoorClosed();
    });
}

void S3_DragScript::dragBoard() {
    restHand();
    cc::GameObject& target = find("BoardShadow");
    // Short of the target nothing has changed but the hint, so the call can repeat on each drag
    // step.
    if (!reaches(target, 0.5f)) return;
    sprite(object()).sortingOrder = sprite(target).sortingOrder;
    controller(engine()).CheerSound();
    cc::playSound(core(), "DropSound1");
    burst(engine(), "Show2");
    linear(engine().tweens().jump(object(), target.position(), kJumpPower, 1, kJumpTime));
    cc::Engine& e = engine();
    // The follow-up hangs on the scaling, which takes 0.35 against 0.5 for the jump: the blade
    // becomes draggable just before the board has fully landed.
    linear(engine().tweens().scale(object(), target.localScale(), 0.35f)).onComplete([&e] {
        e.find("Icing Blade").add<S3_DragScript>();
        controller(e).HandIndicationShow();
    });
    removeSelfAndCollider();
}

// Covers two trips told apart by IcingBladeCount: 1 for the bowl and 2 for the board. Each landing
// removes this component, so the second trip runs on a new one. At other counts the blade is
// merely carried.
void S3_DragScript::dragBlade() {
    restHand();
    if (House::IcingBladeCount == 1 && reaches(find("ShadowObj1"), 0.4f)) {
        // Carried in, the blade scoops where it was let into the bowl; let go
        // short of it, it slides in first (the scoop only turns it).
        if (lettingGo())
            linear(engine().tweens().move(object(), find("ShadowObj1").position(), 0.2f));
        sprite(object()).sortingOrder = kBladeOnTable;
        // From here the animator moves the blade, so no jump tween is started as for the board or
        // the tray.
        animator(object()).setEnabled(true);
        controller(engine()).BladeInBowl();
        cc::playSound(core(), "DropSound1");
        removeSelfAndCollider();
        return;
    }
    if (House::IcingBladeCount == 2 && reaches(find("BoardShadow"), 0.4f)) {
        sprite(object()).sortingOrder = kBladeOnTable;
        cc::Animator& blade = animator(object());
        // The blade's second trip needs a state of its own, so "Icing Blade Anim2" is asked for by
        // name; the cream layer's animator starts alongside it.
        blade.setEnabled(true);
        blade.play("Icing Blade Anim2");
        animator(find("creamLayer")).setEnabled(true);
        cc::playSound(core(), "DropSound1");
        controller(engine()).IcingOnBowl();
        removeSelfAndCollider();
    }
}

void S3_DragScript::dragTray() {
    restHand();
    // Repeated on every drag step, as the tray itself is set to 20 again each time. A landing
    // below sets the six pieces to 11.
    setTrayPiecesSorting(engine(), kCarriedTrayPieces);
    cc::GameObject& target = find("TrayShadow");
    if (!reaches(target, 0.5f)) return;
    sprite(object()).sortingOrder = sprite(target).sortingOrder;
    setTrayPiecesSorting(engine(), kTrayPiecesOnTable);
    controller(engine()).CheerSound();
    cc::playSound(core(), "DropSound2");
    const cc::Vec3 at = target.position();
    cc::GameObject& sparkle = find("Show1");
    // The sparkle is shared and has to be moved first: it plays 0.3 above the tray's target.
    sparkle.setPosition({at.x, at.y + 0.3f, 0});
    sparkle.component<cc::ParticleEffect>().play();
    linear(engine().tweens().scale(object(), target.localScale(), 0.35f));
    cc::Engine& e = engine();
    // TrayOnTable waits for the end of the jump, the longer of the two tweens, so the scaling is
    // done by then as well.
    linear(engine().tweens().jump(object(), at, kJumpPower, 1, kJumpTime)).onComplete([&e] {
        controller(e).TrayOnTable();
    });
    removeSelfAndCollider();
}

void S3_DragScript::dragTube() {
    restHand();
    cc::GameObject& target = find(cc::numbered("ShadowIcerTube", House::RoofIcingNo));
    if (!reaches(target, 0.6f)) return;
    cc::playSound(core(), "DropSound2");
    linear(engine().tweens().rotate(object(), target.rotation(), 0.35f));
    cc::Engine& e = engine();
    // The callback runs after this component is gone, so it holds a reference to the tube object
    // and not to `this`.
    const cc::ObjectRef tube = object();
    linear(engine().tweens().jump(object(), target.position(), kJumpPower, 1, kJumpTime))
        .onComplete([&e, tube] {
            // Read once, before the controller is told: the tube's animation and the roof's must
            // use the same side, whatever IcingRoof then does to the counter.
            const int side = House::RoofIcingNo;
            cc::Animator& piping = animator(*tube);
            piping.play(cc::numbered("IcerTubeAnim", side));
            piping.setEnabled(true);
            animator(e.find(cc::numbered("RoofIcing", side))).setEnabled(true);
            controller(e).IcingRoof();
        });
    removeSelfAndCollider();
}

// Finds the candy's number and tests just the shadow with that number. Returning after the match
// keeps the loop from touching the object once its component is removed.
void S3_DragScript::dragCandy() {
    for (int j = 1; j <= 3; ++j) {
        if (object().name() != cc::numbered("Candy", j)) continue;
        restHand();
        cc::GameObject& target = find(cc::numbered("CandyShadow", j));
        if (!reaches(target, 0.5f)) return;
        // Hides the shadow as soon as the candy is accepted; its order, scale and place can still
        // be read while the sprite is off.
        sprite(target).setEnabled(false);
        sprite(object()).sortingOrder = sprite(target).sortingOrder;
        linear(engine().tweens().scale(object(), target.localScale(), 0.2f));
        linear(engine().tweens().jump(object(), target.position(), kJumpPower, 1, kJumpTime));
        cc::Engine& e = engine();
        linear(engine().tweens().rotate(object(), target.rotation(), kJumpTime)).onComplete([&e] {
            // Taken on the count when the candy has settled.
            House& stage = controller(e);
            // A count of 3 ends the stage and a count of 2 starts the second roof icing, both with
            // a cheer. Other counts, such as 1, quietly ask for the next candy.
            if (House::CandyCount == 3 || House::CandyCount == 2) {
                stage.CheerSound();
                cc::playSound(e.core(), "DropSound3");
                burst(e, "Show2");
                if (House::CandyCount == 3)
                    stage.EndSceen();
                else
                    stage.startRoutine(stage.RoofIcing2(), "RoofIcing2");
            } else {
                stage.CandyDraging();
            }
        });
        removeSelfAndCollider();
        return;
    }
}

// The blocks build on one another: a general return home comes first, then the tray piece and
// candy blocks kill it and start their own, so their order matters.
void S3_DragScript::stagePointerUp() {
    const std::string& name = object().name();
    cc::Engine& e = engine();
    const cc::ObjectRef self = object();
    if (House::ObjectOnTable) {
        // Copied out because the completion runs later and can't count on this component's fields
        // still being there.
        const int sortingNo = SortingNo;
        linear(engine().tweens().move(object(), StartPosition, kReturnTime))
            .onComplete([&e, self, sortingNo] {
                sprite(*self).sortingOrder = sortingNo;
                animator(e.find("HandIndication"))
                    .play(cc::numbered("S3 Hand Anim", House::HandIndCount));
            });
    }
    if (name == "tray") linear(engine().tweens().scale(object(), StartScale, kReturnTime));
    // The numbered items shrank back in the frame's drop, before this.
    linear(engine().tweens().move(object(), StartPosition, kReturnTime)).onComplete([self] {
        sprite(*self).sortingOrder = kHomeSorting;
    });
    if (House::TrayPieceCount > 0) {
        // Killing the return above leaves a tray piece at the carried order.
        const int n = House::TrayPieceCount;
        sprite(find(cc::numbered("HousePiece", n))).setEnabled(false);
        // Has to precede the next two tweens, which it would otherwise stop. It ends the return
        // started above along with a growth still running from the press.
        engine().tweens().kill(object());
        linear(engine().tweens().scale(object(), StartScale, kReturnTime));
        // Uses the local start saved in stageStart, so the piece goes back to its spot on the tray
        // and not to a fixed point in the world.
        linear(engine().tweens().localMove(object(), StartPosition2, kReturnTime));
        sprite(find(cc::numbered("pointer", n))).setEnabled(true);
    }
    for (int j = 1; j <= 3; ++j) {
        if (name != cc::numbered("Candy", j)) continue;
        // Restored directly, because the kill on the next line also ends the return whose
        // completion would have set an order.
        sprite(object()).sortingOrder = SortingNo;
        engine().tweens().kill(object());
        linear(engine().tweens().scale(object(), StartScale, kReturnTime));
        // Applied to the three candies alike, though a press shows the shadow for the first two;
        // for the third it is already off.
        sprite(find(cc::numbered("CandyShadow", j))).setEnabled(false);
        linear(engine().tweens().move(object(), StartPosition, kReturnTime));
    }
}

void S3_DragScript::reflect(cc::Reflect<S3_DragScript>& r) {
    reflectGesture(r);
    // Registers the saved start values on top of the gesture's own fields, including
    // StartPosition2, which this stage keeps in addition to the world position.
    r.field("StartPosition", &S3_DragScript::StartPosition)
        .field("StartPosition2", &S3_DragScript::StartPosition2)
        .field("StartScale", &S3_DragScript::StartScale)
        .field("SortingNo", &S3_DragScript::SortingNo);
}

}  // namespace game
