/*
 * Decides where a carried object of the decoration stage may land and what its landing starts. A
 * drag step runs takeIfAtPlace; a tube, window, table item or cone that is near enough gets its
 * landing tweens, loses this component, and its completion callback calls the stage controller for
 * the next step. An object let go elsewhere travels back to StartPosition in stagePointerUp. Names
 * select the branch, except for decorations, which are recognised by the controller's
 * DecorObjCount. The counters live in the controller, so the callbacks here see whatever value
 * they have when the tween ends.
 */
#include "stages/decor/S4_DecorDrag.hpp"

#include <functional>
#include <optional>
#include <string>

#include "frame/ObjectParts.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Names.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/anim/Animator.hpp"
#include "platform/tween/Tweens.hpp"
#include "stages/decor/S4_DecorSceen.hpp"

namespace game {

namespace {

using Stage = S4_DecorSceen;

// Pairs Obj1 to Obj5 with ShadowObj1 to ShadowObj5. The frame gets the address of ObjectCount, the
// same counter that placeItem compares with 5, so the upper number here and that comparison have
// to change together.
const StageDragRules kDecorRow{"Obj",
                               "ShadowObj",
                               1,
                               5,
                               0.3f,
                               0.3f,
                               &Stage::ObjectCount,
                               PlacedSorting::ShadowOrder,
                               "DecoreSceen",
                               &cheerOf<Stage>,
                               "Show1",
                               /*soundBeforeSorting=*/true};

// The tube is accepted from slightly farther away than a window or a cone, 0.6 against 0.5.
constexpr float kTubeReach = 0.6f, kReach = 0.5f;
// A jump and the rotation beside it share one duration, so a callback on the rotation also marks
// the landing.
constexpr float kJumpPower = 0.5f, kSnapTime = 0.5f, kTubeSnapTime = 0.7f;
constexpr float kReturnTime = 0.5f;
// A table item sent back draws at this order, whatever it had before.
constexpr int kItemRestingOrder = 2;

void hint(cc::Engine& e, const std::string& state) {
    animator(e.find("HandIndication")).play(state);
}
void restingHint(cc::Engine& e) {
    hint(e, "S4 Hand Anim");
}
void burst(cc::Engine& e, std::string_view effect) {
    e.find(effect).component<cc::ParticleEffect>().play();
}
// Compares whole names, so "Window2" gives 2 for the stem "Window", while "WindowShadow2" or a
// number above `last` gives no value. The caller can use the result both as a test and as the
// number of the matching shadow.
std::optional<int> numberOf(const std::string& name, std::string_view stem, int last) {
    for (int n = 1; n <= last; ++n)
        if (name == cc::numbered(stem, n)) return n;
    return std::nullopt;
}
std::optional<int> windowNumber(const std::string& name) {
    return numberOf(name, "Window", 3);
}
std::optional<int> coneNumber(const std::string& name) {
    return numberOf(name, "cone", 4);
}
bool isTube(const std::string& name) {
    return name == "IcerTube";
}
// Looks at the stage counter and not at the object. Once the count reaches 1 it holds for whatever
// object carries this component, which is why takeIfAtPlace and placeOf try the names first.
bool decorationInPlay() {
    return Stage::DecorObjCount >= 1;
}
// The decoration in play and its target share the counter: at DecorObjCount 2 the target is
// "DecorShadow2". Meaningful from 1 upwards, so callers ask decorationInPlay first.
std::string decorTarget() {
    return cc::numbered("DecorShadow", Stage::DecorObjCount);
}

}  // namespace

S4_DecorDrag::S4_DecorDrag() : StageDrag(kDecorRow) {}

void S4_DecorDrag::stagePointerDown() {
    cc::Engine& e = engine();
    const std::string& name = object().name();
    if (isTube(name)) restingHint(e);
    if (const std::optional<int> n = windowNumber(name)) {
        restingHint(e);
        sprite(find(cc::numbered("WindowShadow", *n))).setEnabled(true);
    }
    if (const std::optional<int> n = coneNumber(name)) {
        restingHint(e);
        cc::GameObject& shadow = find(cc::numbered("ConeShadow", *n));
        // The cone reaches its final size while still in the hand; that is why placeCone tells
        // snapOnto to leave the scale alone. sendBack undoes the growth with StartScale.
        e.tweens().scale(object(), shadow.localScale(), 0.35f).ease(cc::Ease::Linear);
        sprite(shadow).setEnabled(true);
    }
    if (decorationInPlay()) {
        restingHint(e);
        const cc::Vec3 s = object().localScale();
        // The growth is added to the present scale, so an object at 1 by 1 swells to 1.25 by 1.25.
        // sendBack shrinks it to StartScale again.
        e.tweens().scale(object(), {s.x + 0.25f, s.y + 0.25f, 0}, 0.4f).ease(cc::Ease::Linear);
        sprite(find(decorTarget())).setEnabled(true);
    }
}

void S4_DecorDrag::stagePointerDrag() {
    const std::string& name = object().name();
    if (isTube(name) || windowNumber(name) || pieceNumber() || coneNumber(name))
        restingHint(engine());
    takeIfAtPlace();
}

// Tests the kinds in turn and returns after the first match, because a placement removes this
// component and nothing below should treat the object a second time. Table items have no distance
// test here: placeOnShadow, called from placeItem, reports whether one was placed.
void S4_DecorDrag::takeIfAtPlace() {
    const std::string& name = object().name();
    if (isTube(name)) {
        if (reaches(find("ShadowIcerTube"), kTubeReach)) placeTube();
        return;
    }
    if (const std::optional<int> n = windowNumber(name)) {
        if (reaches(find(cc::numbered("WindowShadow", *n)), kReach)) placeWindow(*n);
        return;
    }
    if (pieceNumber()) {
        placeItem();
        return;
    }
    if (const std::optional<int> n = coneNumber(name)) {
        if (reaches(find(cc::numbered("ConeShadow", *n)), kReach)) placeCone(*n);
        return;
    }
    // A decoration meets its place's trigger while carried; let go near it, too.
    if (decorationInPlay() && lettingGo())
        if (cc::GameObject* place = core().graph().find(decorTarget())) offerTo(*place);
}

// Takes the frame's answer for a table item first, then looks up the shadow by name. A decoration
// is aimed at the middle of its target, found through the graph so that an absent target yields no
// place.
std::optional<cc::Vec3> S4_DecorDrag::placeOf() const {
    if (std::optional<cc::Vec3> shadow = StageDrag::placeOf()) return shadow;
    const std::string& name = object().name();
    if (isTube(name)) return positionOf("ShadowIcerTube");
    if (const std::optional<int> n = windowNumber(name))
        return positionOf(cc::numbered("WindowShadow", *n));
    if (const std::optional<int> n = coneNumber(name))
        return positionOf(cc::numbered("ConeShadow", *n));
    if (decorationInPlay())
        if (const cc::GameObject* place = core().graph().find(decorTarget()))
            return middleOf(*place);
    return std::nullopt;
}

std::vector<cc::Vec3> S4_DecorDrag::otherOpenPlaces() const {
    std::vector<cc::Vec3> places = StageDrag::otherOpenPlaces();
    // Adds the window and cone ranges to the table items' places. The bounds match windowNumber
    // and coneNumber: a new window or cone needs its number raised in both spots.
    addOpenPlaces(places, "Window", "WindowShadow", 1, 3);
    addOpenPlaces(places, "cone", "ConeShadow", 1, 4);
    return places;
}

// The completions below run after this component is gone: they take only
// the engine and read the stage's counters when they run.

void S4_DecorDrag::placeTube() {
    cc::Engine& e = engine();
    cc::GameObject& target = find("ShadowIcerTube");
    cc::playSound(core(), "DropSound2");
    e.tweens()
        .jump(object(), target.position(), kJumpPower, 1, kTubeSnapTime)
        .ease(cc::Ease::Linear);
    // Lasts as long as the jump, 0.7, so the tube is in position before the two animators are
    // switched on and DoorIcing schedules the first window.
    e.tweens()
        .rotate(object(), target.rotation(), kTubeSnapTime)
        .ease(cc::Ease::Linear)
        .onComplete([&e] {
            animator(e.find("IcerTube")).setEnabled(true);
            animator(e.find("Door")).setEnabled(true);
            Stage::on(e).DoorIcing();
        });
    // The tweens belong to the object and go on after the component is removed; without the drag
    // and the collider the tube can't be picked up in mid-flight.
    removeSelfAndCollider();
}

void S4_DecorDrag::placeWindow(int n) {
    cc::Engine& e = engine();
    cc::GameObject& target = find(cc::numbered("WindowShadow", n));
    // WindowCount is the number of the window handed out last. At 1 the callback asks for the next
    // window, which raises the count to 2; when that one has turned, the count of 2 opens the
    // table items instead.
    snapOnto(target, true, [&e] {
        e.find(cc::numbered("Window", Stage::WindowCount)).setParent(nullptr);
        if (Stage::WindowCount == 2)
            Stage::on(e).StartDecoration();
        else
            Stage::on(e).WindowDragAdd();
    });
}

void S4_DecorDrag::placeItem() {
    // No value means the item was not placed in this step, so the drag goes on. Otherwise the
    // handle is the item's turn, to which the follow-up can be attached.
    const std::optional<cc::TweenHandle> turn = placeOnShadow();
    if (!turn) return;
    // Only the placement that counted the fifth item changes the table.
    if (Stage::ObjectCount != 5) return;
    cc::Engine& e = engine();
    // Waits for the fifth item's turn to end, since DecorationOnTable hides the sprites of the
    // five items and would cut the movement short.
    cc::TweenHandle(*turn).onComplete([&e] {
        Stage& stage = Stage::on(e);
        stage.DecorationOnTable();
        stage.DoorClosed();
    });
}

void S4_DecorDrag::placeCone(int n) {
    cc::Engine& e = engine();
    cc::GameObject& target = find(cc::numbered("ConeShadow", n));
    log("On House Cone" + std::to_string(Stage::ConeStickCount));
    // ConeStickCount names the cone in play. Counts 1 to 3 bring the next cone; at 4 the cones are
    // finished and the first decoration is handed out.
    snapOnto(target, false, [&e] {
        e.find(cc::numbered("cone", Stage::ConeStickCount)).setParent(nullptr);
        if (Stage::ConeStickCount == 4)
            Stage::on(e).DecorsDragAdd();
        else
            Stage::on(e).ConeStickDrag();
    });
}

// A window or a cone onto its place on the house: it takes the place's order
// (and, for a window, its scale), cheers, and runs `then` when it has turned.
void S4_DecorDrag::snapOnto(cc::GameObject& target, bool takeScale, std::function<void()> then) {
    cc::Engine& e = engine();
    auto& targetSprite = sprite(target);
    targetSprite.setEnabled(false);
    // The order is copied from the shadow, so the piece draws at the depth laid out for that spot
    // and not at the order it had while carried.
    sprite(object()).sortingOrder = targetSprite.sortingOrder;
    Stage::on(e).CheerSound();
    cc::playSound(core(), "DropSound3");
    burst(e, "Show2");
    // Takes 0.2 against 0.5 for the jump and the turn, so a window has its final size well before
    // `then` runs.
    if (takeScale) e.tweens().scale(object(), target.localScale(), 0.2f).ease(cc::Ease::Linear);
    e.tweens().jump(object(), target.position(), kJumpPower, 1, kSnapTime).ease(cc::Ease::Linear);
    e.tweens()
        .rotate(object(), target.rotation(), kSnapTime)
        .ease(cc::Ease::Linear)
        .onComplete(std::move(then));
    // Comes after the last use of the object through this component. `then` has already been moved
    // into the tween, so it must not rely on this component.
    removeSelfAndCollider();
}

// The return depends on the kind of object. Table items and the tube get their sorting order back
// on arrival; windows, cones and decorations go through sendBack, which restores it at once.
void S4_DecorDrag::stagePointerUp() {
    cc::Engine& e = engine();
    const std::string& name = object().name();
    if (pieceNumber()) {
        e.tweens()
            .move(object(), StartPosition, kReturnTime)
            .ease(cc::Ease::Linear)
            .onComplete([&e, id = object().id()] {
                if (cc::GameObject* item = e.graph().get(id))
                    sprite(*item).sortingOrder = kItemRestingOrder;
            });
    }
    if (isTube(name)) {
        // Stops whatever is still moving the tube before the new move starts, so two tweens don't
        // pull it to different points.
        e.tweens().kill(object());
        const cc::ComponentRef<S4_DecorDrag> self(*this);
        e.tweens()
            .move(object(), StartPosition, kReturnTime)
            .ease(cc::Ease::Linear)
            .onComplete([&e, self] {
                // Caught on the way home and iced meanwhile: it keeps the order and the hint
                // of its placement.
                S4_DecorDrag* drag = self.get();
                if (!drag) return;
                sprite(drag->object()).sortingOrder = drag->SortingNo;
                hint(e, cc::numbered("S4 Hand Anim", Stage::HandIndCount));
            });
    }
    if (const std::optional<int> n = windowNumber(name))
        sendBack(cc::numbered("WindowShadow", *n), 0.3f);
    if (const std::optional<int> n = coneNumber(name))
        sendBack(cc::numbered("ConeShadow", *n), 0.3f);
    // A decoration swelled for 0.4 on the press and shrinks over 0.35; windows and cones take 0.3.
    if (decorationInPlay()) sendBack(decorTarget(), 0.35f);
}

// Puts back what the press changed: the hint for the current step shows again, the target's shadow
// is hidden, and order, scale and position return to their starting values.
void S4_DecorDrag::sendBack(std::string_view target, float scaleTime) {
    cc::Engine& e = engine();
    hint(e, cc::numbered("S4 Hand Anim", Stage::HandIndCount));
    sprite(find(target)).setEnabled(false);
    sprite(object()).sortingOrder = SortingNo;
    // Must come before the two tweens below, because it stops the object's tweens, including a
    // growth from the press that is still running.
    e.tweens().kill(object());
    e.tweens().scale(object(), StartScale, scaleTime).ease(cc::Ease::Linear);
    e.tweens().move(object(), StartPosition, kReturnTime).ease(cc::Ease::Linear);
}

void S4_DecorDrag::reflect(cc::Reflect<S4_DecorDrag>& r) {
    reflectStageDrag(r);
}

}  // namespace game
