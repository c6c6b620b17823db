/*
 * Lets the player drag each object of the stage to its place, with the object's name choosing what
 * happens there. On a drag step takeIfAtPlace() tests the target; a hit starts a tween, usually
 * removes the component so that the object stays put, and leaves the next step to the tween's
 * completion, often by adding this component to another object. Otherwise stagePointerUp() sends
 * the object home and releaseCompletion() restores its looks. The static counters and flags of
 * S2_CuttingSceen tie the objects together, and the dough is worked twice, with DoughCut2 telling
 * the passes apart.
 */
#include "stages/cutting/S2_ObjectsDrag.hpp"

#include <optional>
#include <string>

#include "effects/ButtonEffect1.hpp"
#include "frame/ObjectParts.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Names.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/anim/Animator.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/tween/legacy/LegacyTweens.hpp"
#include "stages/cutting/S2_CuttingSceen.hpp"

namespace game {

namespace {

using Stage = S2_CuttingSceen;

// The counter given here is the one itemToTable() compares with 6, and itemsAllOnTable() hides
// Obj1 to Obj6, so a change of the range has to reach all three.
const StageDragRules kCuttingRow{"Obj",
                                 "ShadowObj",
                                 1,
                                 6,
                                 0.2f,
                                 0.3f,
                                 &Stage::ObjectCount,
                                 PlacedSorting::ShadowOrder,
                                 "Cutting Sceen",
                                 &cheerOf<Stage>,
                                 "show1",
                                 /*soundBeforeSorting=*/true};

// These four are in the space of the object's parent; inWorld() converts them where world
// coordinates are needed.
constexpr cc::Vec2 kFullDoughPosition{2.73f, 0.41f};
constexpr cc::Vec2 kMainKnifePosition{-0.95f, -1.57f};
constexpr cc::Vec2 kCut2BowlPosition{-3.57f, -2.23f};
constexpr cc::Vec2 kFlourBoardPosition{-2.5f, -0.84f};
// Where "Cut1" waits to be rolled, inside the rolling rectangle.
constexpr cc::Vec3 kCut1OnBoard{-1.08f, -2.11f, 0};
constexpr float kSnapTime = 0.5f, kJumpPower = 0.5f, kReturnTime = 0.3f;

void hint(cc::Engine& e, const std::string& state) {
    animator(e.find("HandIndication")).play(state);
}
void burst(cc::Engine& e, std::string_view effect) {
    e.find(effect).component<cc::ParticleEffect>().play();
}
bool isMould(const std::string& name) {
    return name == "mold1" || name == "mold2" || name == "mold3";
}
std::optional<int> shapeNumber(const std::string& name) {
    for (int n = 1; n <= 6; ++n)
        if (name == cc::numbered("Shape", n)) return n;
    return std::nullopt;
}
// CutShapeCount is the number of the shape to be cut next, so this holds only while it is 1 to 6;
// after the last cut it is 7.
cc::GameObject& nextShape(cc::Engine& e) {
    return e.find(cc::numbered("Shape", Stage::CutShapeCount));
}
// The rolling sound loops for as long as its source is enabled.
void setRollingSound(cc::Engine& e, bool on) {
    auto& sound = e.find("rolling-pin").component<cc::AudioSource>();
    sound.setEnabled(on);
    if (on && !sound.isPlaying()) sound.play();
}
cc::TweenHandle localJump(cc::Engine& e, cc::GameObject& o, cc::Vec2 target) {
    return e.tweens()
        .localJump(o, cc::Vec3(target), kJumpPower, 1, kSnapTime)
        .ease(cc::Ease::Linear);
}

// The snap completions: each runs after its component is gone, so they take
// only the engine and what was decided at the drop.

void itemsAllOnTable(cc::Engine& e) {
    Stage& stage = Stage::on(e);
    stage.ObjectsOnTable();
    stage.DoorClosed();
    for (int n = 1; n <= 6; ++n) sprite(e.find(cc::numbered("Obj", n))).setEnabled(false);
}

// Having this component is what makes an object draggable, so adding it is the unlocking.
void unlockNext(cc::Engine& e, std::string_view next) {
    Stage::on(e).HandIndicationShow();
    e.find(next).add<S2_ObjectsDrag>();
}

void knifeLanded(cc::Engine& e) {
    animator(e.find("Knife")).setEnabled(true);
    Stage& stage = Stage::on(e);
    stage.startRoutine(stage.DoughCutting(), "DoughCutting");
}

void flourLanded(cc::Engine& e) {
    if (!Stage::DoughCut2) {
        animator(e.find("Flour")).setEnabled(true);
        animator(e.find("FlourLayer")).setEnabled(true);
    } else {
        // The second pour names its state, where the first only needs its animator enabled; each
        // pass has its own flour layer.
        cc::Animator& pour = animator(e.find("Flour"));
        pour.setEnabled(true);
        pour.play("Flour Pour Anim2");
        animator(e.find("FlourLayer2")).setEnabled(true);
    }
    Stage& stage = Stage::on(e);
    stage.startRoutine(stage.FlourDone(), "FlourDone");
}

void layerRolled(cc::Engine& e, bool secondLayer) {
    Stage& stage = Stage::on(e);
    if (secondLayer)
        stage.SecondMoldShow();
    else
        stage.FirstMoldShow();
    sprite(e.find("rolling-pin")).sortingOrder = 15;
}

void mouldHome(cc::Engine& e, int cutShapeCount) {
    // The count is one past the last shape cut: 3 after Shape1 and Shape2, when mold2 gets its
    // turn; 5 after Shape4, when the first four shapes become draggable; 7 after Shape6, which
    // frees the last two.
    if (cutShapeCount == 3) {
        sprite(e.find("mold1")).sortingOrder = 10;
        cc::GameObject& mold2 = e.find("mold2");
        mold2.add<S2_ObjectsDrag>();
        mold2.add<ButtonEffect1>();
    } else if (cutShapeCount == 5) {
        sprite(e.find("mold2")).sortingOrder = 10;
        sprite(e.find("PlanDough1")).setEnabled(false);
        sprite(e.find("cutt-piece")).setEnabled(true);
        hint(e, "HandAnim6");
        for (int n = 1; n <= 4; ++n) e.find(cc::numbered("Shape", n)).add<S2_ObjectsDrag>();
    } else {
        sprite(e.find("mold3")).sortingOrder = 10;
        sprite(e.find("PlanDough2")).setEnabled(false);
        sprite(e.find("cutt-piece2")).setEnabled(true);
        hint(e, "HandAnim6");
        for (int n = 5; n <= 6; ++n) e.find(cc::numbered("Shape", n)).add<S2_ObjectsDrag>();
    }
}

void shapeOnTray(cc::Engine& e, int trayPieceCount) {
    // Four shapes are the whole first sheet and six are both sheets; for other counts nothing
    // happens and the hand stays hidden.
    if (trayPieceCount != 4 && trayPieceCount != 6) return;
    sprite(e.find("HandIndication")).color = {1, 1, 1, 1};
    Stage& stage = Stage::on(e);
    if (trayPieceCount == 4) {
        stage.SecondDoughLayer();
        stage.log("First Cuts On Tray");
    } else {
        stage.OvenProcessStart();
        stage.log("LAst Cuts On Tray");
    }
}

void trayInOven(cc::Engine& e) {
    animator(e.find("tray")).setEnabled(true);
    Stage& stage = Stage::on(e);
    stage.startRoutine(stage.OvenDoorClose(), "OvenDoorClose");
}

}  // namespace

S2_ObjectsDrag::S2_ObjectsDrag() : StageDrag(kCuttingRow) {}

// Copies the constants into the reflected fields, so a value put there earlier is overwritten.
void S2_ObjectsDrag::stageStart() {
    FullDoughPosition = kFullDoughPosition;
    MainKnifePosition = kMainKnifePosition;
    Cut2BowlPosition = kCut2BowlPosition;
    FlourBoardPosition = kFlourBoardPosition;
}

// For objects that also carry a BoxCollider. It goes first, since removeSelfAndCollider() takes
// this component off the object.
void S2_ObjectsDrag::removeSelfAndBoxColliders() {
    object().remove<cc::BoxCollider>();
    removeSelfAndCollider();
}

void S2_ObjectsDrag::stagePointerDown() {
    cc::Engine& e = engine();
    const std::string& name = object().name();
    // The plain state replaces the numbered hint for the length of the drag; releaseCompletion()
    // plays a numbered one again.
    if (Stage::ObjectOnTable) hint(e, "HandAnim");
    if (name == "rolling-pin") sprite(find("RollingPInIND")).setEnabled(true);

    if (isMould(name)) {
        // The mould turns to match the shape it is to cut, and the shape shows as its target.
        // After a release, releaseCompletion() hides the shape still to be cut and resumes the
        // tweens paused here.
        cc::GameObject& shape = nextShape(e);
        e.tweens().rotate(object(), shape.rotation(), 0.3f).ease(cc::Ease::Linear);
        sprite(shape).setEnabled(true);
        e.legacyTweens().pause(object());
    }
    if (const std::optional<int> n = shapeNumber(name)) {
        hint(e, "HandAnim");
        sprite(find(cc::numbered("TrayPiece", *n))).setEnabled(true);
    }
    if (name == "tray") hint(e, "HandAnim");
}

void S2_ObjectsDrag::stagePointerDrag() {
    if (Stage::ObjectOnTable) hint(engine(), "HandAnim");
    takeIfAtPlace();
    // Has to run before rollingCheck(), which reads the b it sets.
    movementLatch();
    if (object().name() == "rolling-pin") rollingCheck();
}

// At most one of these takes the object; only the mould may keep its drag.
void S2_ObjectsDrag::takeIfAtPlace() {
    itemToTable();
    if (removed()) return;
    const std::string& name = object().name();
    if (name == "Dough") doughToBoard();
    if (name == "Knife") knifeToDough();
    // The same half has two places: the bowl on the first pass, Cut1's spot on the second.
    if (!Stage::DoughCut2 && name == "Cut2") halfToBowl();
    if (Stage::DoughCut2 && name == "Cut2") halfToBoard();
    if (name == "Flour") flourToBoard();
    if (isMould(name)) mouldCut();
    if (const std::optional<int> n = shapeNumber(name)) shapeToTray(*n);
    if (name == "tray") trayToOven();
}

cc::Vec3 S2_ObjectsDrag::inWorld(cc::Vec2 local) const {
    const cc::GameObject* parent = object().parent();
    return parent ? parent->transformPoint(cc::Vec3(local)) : cc::Vec3(local);
}

// Gives in world coordinates the target that the matching taking method tests, so a place changed
// in one has to be changed in the other. The rolling pin has none here, as it works over an area.
std::optional<cc::Vec3> S2_ObjectsDrag::placeOf() const {
    if (std::optional<cc::Vec3> shadow = StageDrag::placeOf()) return shadow;
    const std::string& name = object().name();
    cc::Engine& e = engine();
    if (name == "Dough") return inWorld(FullDoughPosition);
    if (name == "Knife") return inWorld(MainKnifePosition);
    if (name == "Cut2")
        return Stage::DoughCut2 ? e.find("Cut1").position() : inWorld(Cut2BowlPosition);
    if (name == "Flour") return inWorld(FlourBoardPosition);
    if (isMould(name)) return nextShape(e).position();
    if (const std::optional<int> n = shapeNumber(name))
        return e.find(cc::numbered("TrayPiece", *n)).position();
    if (name == "tray") return e.find("TrayShadow").position();
    return std::nullopt;
}

std::vector<cc::Vec3> S2_ObjectsDrag::otherOpenPlaces() const {
    std::vector<cc::Vec3> places = StageDrag::otherOpenPlaces();
    addOpenPlaces(places, "Shape", "TrayPiece", 1, 6);
    return places;
}

void S2_ObjectsDrag::itemToTable() {
    std::optional<cc::TweenHandle> turn = placeOnShadow();
    if (!turn) return;
    // Decided at the landing: the sixth starts the table work once, whatever else is still turning.
    if (Stage::ObjectCount != 6) return;
    cc::Engine* e = &engine();
    turn->onComplete([e] { itemsAllOnTable(*e); });
}

void S2_ObjectsDrag::doughToBoard() {
    if (!reachesLocal(cc::Vec3(FullDoughPosition), 0.5f)) return;
    cc::Engine* e = &engine();
    Stage::on(*e).CheerSound();
    cc::playSound(core(), "DropSound1");
    burst(*e, "Show3");
    log("DoughIn");
    sprite(object()).sortingOrder = 8;
    localJump(*e, object(), FullDoughPosition).onComplete([e] { unlockNext(*e, "Knife"); });
    removeSelfAndCollider();
}

void S2_ObjectsDrag::knifeToDough() {
    if (!reachesLocal(cc::Vec3(MainKnifePosition), 0.7f)) return;
    cc::Engine* e = &engine();
    log("KnifeIn");
    cc::playSound(core(), "DropSound2");
    localJump(*e, object(), MainKnifePosition).onComplete([e] { knifeLanded(*e); });
    removeSelfAndCollider();
}

void S2_ObjectsDrag::halfToBowl() {
    if (!reachesLocal(cc::Vec3(Cut2BowlPosition), 0.5f)) return;
    cc::Engine* e = &engine();
    log("Cut2 In Bowl");
    // Cut1 goes to the rolling rectangle as Cut2 leaves for the bowl; halfToBoard() later reads
    // its position as the second half's place.
    e->tweens().move(find("Cut1"), kCut1OnBoard, 0.3f).ease(cc::Ease::Linear);
    Stage::on(*e).CheerSound();
    cc::playSound(core(), "DropSound1");
    burst(*e, "Show2");
    sprite(object()).sortingOrder = 12;
    localJump(*e, object(), Cut2BowlPosition).onComplete([e] { unlockNext(*e, "Flour"); });
    removeSelfAndCollider();
}

void S2_ObjectsDrag::halfToBoard() {
    const cc::Vec3 cut1 = find("Cut1").position();
    if (!reaches(cut1, 0.5f)) return;
    cc::Engine* e = &engine();
    log("Cut2 On Woden Board");
    Stage::on(*e).CheerSound();
    cc::playSound(core(), "DropSound2");
    burst(*e, "Show3");
    sprite(object()).sortingOrder = 9;
    // Cut1's world position stands for a local one: the halves' parent sits at the origin.
    localJump(*e, object(), cut1.xy()).onComplete([e] {
        // Set before unlockNext() shows the hint; releaseCompletion() builds the state name from
        // the same count, so 3 gives "HandAnim3".
        Stage::HandIndCount = 3;
        unlockNext(*e, "Flour");
    });
    removeSelfAndCollider();
}

void S2_ObjectsDrag::flourToBoard() {
    if (!reachesLocal(cc::Vec3(FlourBoardPosition), 0.4f)) return;
    cc::Engine* e = &engine();
    log("Flour On RollingBoard");
    cc::playSound(core(), "DropSound2");
    sprite(object()).sortingOrder = 20;
    localJump(*e, object(), FlourBoardPosition).onComplete([e] { flourLanded(*e); });
    removeSelfAndCollider();
}

// Tells whether the object has moved since a stored position, with b at 0 for "moved". From b = 0
// at x = -1.0 the position is stored and b becomes 1; at -0.9 it differs, so b goes back to 0; at
// -0.8 it is stored again and b is 1. An object that keeps still keeps b at 1, and one that moves
// on every call makes b alternate.
void S2_ObjectsDrag::movementLatch() {
    const cc::Vec3 at = object().position();
    if (b == 0) {
        RollPinPos = at;
        b = 1;
    }
    if (!(RollPinPos == at)) b = 0;
}

void S2_ObjectsDrag::rollingCheck() {
    cc::Engine* e = &engine();
    log("IN Rolling Pin1");
    hint(*e, "HandAnim");
    const cc::Vec3 p = object().position();
    // All of these must hold: the pin's position inside the rectangle, the stage's permission in
    // RollingPinRect, and movement as reported by the latch.
    const bool rolls = p.x > -1.96f && p.x < -0.1f && p.y > -2.85f && p.y < -1.24f &&
                       Stage::RollingPinRect && b == 0;
    // Both halves stop animating, but the sound is left alone until the release or the finished
    // sheet turns it off.
    if (!rolls) {
        animator(find("Cut1")).setEnabled(false);
        animator(find("Cut2")).setEnabled(false);
        return;
    }
    sprite(find("RollingPInIND")).setEnabled(false);
    log("IN Rolling Pin");
    setRollingSound(*e, true);

    const bool second = Stage::DoughCut2;
    cc::GameObject& half = find(second ? "Cut2" : "Cut1");
    cc::SpriteRenderer& sheet = sprite(find(second ? "PlanDough2" : "PlanDough1"));
    animator(half).setEnabled(true);
    // The sheet fades in while the half fades out. At 30 frames a second `rolled` is 2, so a step
    // adds 0.02; from alpha 0 the sheet reaches 0.75 after 75 sixtieths of rolling, in which the
    // half loses 0.013 * 75 = 0.975, nearly all of a full alpha.
    if (sheet.color.a < 0.75f) {
        // By the time rolled, not by the frames: each 60th of a second of
        // rolling adds what a frame added at 60 frames a second.
        const float rolled = static_cast<float>(e->timeline().frameTicks()) /
                             static_cast<float>(cc::kTicksPerFrame60);
        sheet.color.a += 0.01f * rolled;
        sprite(half).color.a -= 0.013f * rolled;
        return;
    }
    sheet.color = {1, 1, 1, 1};
    if (second) log("Dough Plane 2");
    setRollingSound(*e, false);
    if (!second) log("Dough Plane 1");
    // Closes the rolling until the flag is set again, and the drag goes too; layerRolled() brings
    // on the moulds once the pin is home.
    Stage::RollingPinRect = false;
    e->tweens()
        .move(object(), StartPosition, kReturnTime)
        .delay(0.35f)
        .ease(cc::Ease::Linear)
        .onComplete([e, second] { layerRolled(*e, second); });
    removeSelfAndBoxColliders();
}

void S2_ObjectsDrag::mouldCut() {
    cc::Engine* e = &engine();
    hint(*e, "HandAnim");
    sprite(object()).sortingOrder = 20;
    // Fetched before the count goes up, so further down `shape` is still the one just cut while
    // nextShape() is already the following one.
    cc::GameObject& shape = nextShape(*e);
    if (!reaches(shape, 0.2f)) return;

    Stage::on(*e).CheerSound();
    cc::playSound(core(), "DropSound3");
    burst(*e, "Show3");
    sprite(shape).color = {1, 1, 1, 1};
    const int count = ++Stage::CutShapeCount;
    // Each mould cuts two shapes. 2, 4 and 6 mean it has one left, so the next shape is shown and
    // the drag stays; 3, 5 and 7 mean it is done and goes home.
    if (count == 2 || count == 4 || count == 6) {
        // The same press may go on to the mould's second shape.
        log("Oye");
        sprite(nextShape(*e)).setEnabled(true);
        tookAStep();
        return;
    }
    cc::GameObject* mould = &object();
    if (count == 7) {
        mould = &find("mold3");
        e->tweens().rotateBy(*mould, 90, 0.3f).ease(cc::Ease::Linear);
    }
    e->tweens()
        .move(*mould, StartPosition, kReturnTime)
        .delay(0.3f)
        .ease(cc::Ease::Linear)
        .onComplete([e, count] { mouldHome(*e, count); });
    removeSelfAndBoxColliders();
}

void S2_ObjectsDrag::shapeToTray(int n) {
    cc::Engine* e = &engine();
    hint(*e, "HandAnim");
    cc::GameObject& place = find(cc::numbered("TrayPiece", n));
    if (!reaches(place, 0.4f)) return;

    // Counts the shapes on the tray in whatever order they come, not by n. The first gets sorting
    // order 15 and the sixth 20, so later ones lie over earlier ones.
    const int count = ++Stage::TrayPieceCount;
    log("In Tray Cake" + std::to_string(count));
    // The hand stays hidden until the fourth or the sixth shape has turned into place.
    sprite(find("HandIndication")).color = {1, 1, 1, 0};
    sprite(place).setEnabled(false);
    sprite(object()).sortingOrder = count + 14;
    Stage::on(*e).CheerSound();
    cc::playSound(core(), "DropSound4");
    burst(*e, "Show5");
    // Jump and turn run side by side for the same 0.5 s, and the turn carries the completion.
    e->tweens().jump(object(), place.position(), kJumpPower, 1, kSnapTime).ease(cc::Ease::Linear);
    e->tweens()
        .rotate(object(), place.rotation(), kSnapTime)
        .ease(cc::Ease::Linear)
        .onComplete([e, count] { shapeOnTray(*e, count); });
    removeSelfAndBoxColliders();
}

void S2_ObjectsDrag::trayToOven() {
    cc::Engine* e = &engine();
    hint(*e, "HandAnim");
    const cc::Vec3 place = find("TrayShadow").position();
    if (!reaches(place, 0.4f)) return;
    // The landing only: the oven's own sounds come when its door closes.
    cc::playSound(core(), "DropSound1");
    e->tweens()
        .jump(object(), place, kJumpPower, 1, kSnapTime)
        .ease(cc::Ease::Linear)
        .onComplete([e] { trayInOven(*e); });
    removeSelfAndBoxColliders();
}

void S2_ObjectsDrag::stagePointerUp() {
    const std::string& name = object().name();
    if (name == "Dough" || name == "Cut2") {
        sprite(object()).sortingOrder = 14;
        // Ends tweens still running on the object; it has to come before the move home, which it
        // would otherwise cancel.
        engine().tweens().kill(object());
    }
    // The return belongs to this drag: once a later drop has removed it, there is nothing to
    // finish.
    cc::ComponentRef<S2_ObjectsDrag> self(*this);
    engine()
        .tweens()
        .move(object(), StartPosition, kReturnTime)
        .ease(cc::Ease::Linear)
        .onComplete([self] {
            if (S2_ObjectsDrag* drag = self.get()) drag->releaseCompletion();
        });
    if (name == "rolling-pin") {
        sprite(find("RollingPInIND")).setEnabled(false);
        find("rolling-pin").component<cc::AudioSource>().setEnabled(false);
    }
}

void S2_ObjectsDrag::releaseCompletion() {
    cc::Engine& e = engine();
    const std::string& name = object().name();
    // Later assignments win: once things are on the table, SortingNo replaces the 2, and moulds
    // and shapes then get their own 10 or 15. The hints work the same way, with a shape ending on
    // "HandAnim6" and the tray on "HandAnim8" whatever HandIndCount says.
    if (pieceNumber()) sprite(object()).sortingOrder = 2;
    if (Stage::ObjectOnTable) {
        sprite(object()).sortingOrder = SortingNo;
        hint(e, cc::numbered("HandAnim", Stage::HandIndCount));
    }

    if (name == "mold1" || name == "mold2" || name == "mold3") {
        if (name == "mold3") e.tweens().rotateBy(object(), 90, 0.3f).ease(cc::Ease::Linear);
        sprite(object()).sortingOrder = 10;
        // Hides the target that was shown for the cut; CutShapeCount has moved on if a cut was
        // made, so a finished shape stays visible.
        sprite(nextShape(e)).setEnabled(false);
        e.legacyTweens().resume(object());
    }
    if (const std::optional<int> n = shapeNumber(name)) {
        hint(e, "HandAnim6");
        sprite(find(cc::numbered("TrayPiece", *n))).setEnabled(false);
        sprite(object()).setEnabled(true);
        sprite(object()).sortingOrder = 15;
    }
    if (name == "tray") hint(e, "HandAnim8");
}

void S2_ObjectsDrag::reflect(cc::Reflect<S2_ObjectsDrag>& r) {
    reflectStageDrag(r);
    r.field("FullDoughPosition", &S2_ObjectsDrag::FullDoughPosition)
        .field("MainKnifePosition", &S2_ObjectsDrag::MainKnifePosition)
        .field("Cut2BowlPosition", &S2_ObjectsDrag::Cut2BowlPosition)
        .field("FlourBoardPosition", &S2_ObjectsDrag::FlourBoardPosition)
        .field("b", &S2_ObjectsDrag::b)
        .field("RollPinPos", &S2_ObjectsDrag::RollPinPos);
}

}  // namespace game
