/*
 * Runs the decoration stage as a chain of steps driven by static counters. After the rate pop-up
 * is answered, the tube is released; its landing leads to the windows, then the table items, the
 * cones and the decorations, and a step that hands out a piece adds an S4_DecorDrag to it, whose
 * completion calls the next step. Apart from that chain, update handles taps on the fridge and
 * cupboard doors and on the pop-up. The drag component reads the same counters, so a step has to
 * raise its counter before the piece can be used.
 */
#include "stages/decor/S4_DecorSceen.hpp"

#include <optional>
#include <string>

#include "effects/CameraShot.hpp"
#include "frame/ObjectParts.hpp"
#include "frame/TurnedOverDoor.hpp"
#include "platform/app/App.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Names.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/anim/Animator.hpp"
#include "platform/tween/Tweens.hpp"
#include "services/parentgate/ParentGate.hpp"
#include "stages/decor/S4_DecorDrag.hpp"

namespace game {

namespace {

// The door buttons' colliders lie at this depth; the pop-up's answers at 0.
constexpr float kDoorDepth = -5;
// Delay and shrinking add up: whatever hangs on the end of shrinkAway runs 1.2 after the call.
constexpr float kShrinkDelay = 0.6f, kShrinkTime = 0.6f;

cc::BoxCollider2D& boxCollider(cc::GameObject& o) {
    return o.component<cc::BoxCollider2D>();
}
void burst(cc::Engine& e, std::string_view effect) {
    e.find(effect).component<cc::ParticleEffect>().play();
}

// Only an active answer of the pop-up can be hit, so one tap answers once.
bool tapped(cc::Engine& engine, std::string_view name, cc::Vec3 world) {
    cc::GameObject* answer = engine.graph().find(name);
    return answer && boxCollider(*answer).contains({world.x, world.y, 0});
}

// Returns the handle so that a caller can attach the next step to the moment the object is gone; a
// caller with nothing to add may drop it.
cc::TweenHandle shrinkAway(cc::Engine& e, cc::GameObject& o) {
    cc::TweenHandle shrink = e.tweens().scale(o, {0, 0, 0}, kShrinkTime);
    shrink.delay(kShrinkDelay).ease(cc::Ease::Linear);
    return shrink;
}

}  // namespace

// Searches by object name on each call and keeps no pointer, so tween callbacks that outlive a
// drag component can still reach the controller.
S4_DecorSceen& S4_DecorSceen::on(cc::Engine& engine) {
    return engine.find("DecoreSceen").component<S4_DecorSceen>();
}

void S4_DecorSceen::start() {
    engine().render().mainCamera().setAspect(1.5f);
    // The five stage counters are static and outlive this component. Without the reset, a second
    // visit would begin with the old counts and ask for pieces beyond the end.
    HandIndCount = 0;
    WindowCount = 0;
    ObjectCount = 0;
    ConeStickCount = 0;
    DecorObjCount = 0;
    cheerCount = 0;
    RateUsPOP->setActive(true);
    Bar1->setActive(false);
}

void S4_DecorSceen::update() {
    engine().app().requestOrientation(cc::ScreenOrientation::LandscapeLeft);
    // The gate's own buttons answer it; nothing behind it hears the tap.
    if (ParentGate::isOpen(engine())) return;
    const cc::PointerEvent& pointer = engine().pointer().event();
    // Acts on the press alone, so a finger that stays down doesn't toggle doors on every frame.
    if (!pointer.wentDown()) return;
    const cc::Vec3 p = pointer.worldPoint();
    doorButtons(p);
    if (tapped(engine(), "NoBtn", p)) {
        engine().pointer().pressSound().play("NoBtn");
        NoBtn();
    }
    // "NoBtn" has closed the pop-up by now, so the same tap cannot answer twice.
    if (tapped(engine(), "yesBtn", p)) {
        engine().pointer().pressSound().play("yesBtn");
        yesBtn();
    }
}

// Closes the cupboards, numbered 2 to 5, and makes them tappable again. DoorBtn1 is the fridge,
// which swaps sprites instead of using "IsOpen", so callers set it themselves.
void S4_DecorSceen::closeCupboards() {
    for (int k = 2; k <= 5; ++k) {
        cc::GameObject& door = find(cc::numbered("DoorBtn", k));
        boxCollider(door).setEnabled(true);
        animator(door).setBool("IsOpen", false);
    }
}

// Every door under the point is handled, in order, so a later one closes
// what an earlier one opened; but an open door lies over its neighbour, and
// the tap there is the open door's alone, which does nothing (one still
// swinging shut opens again).
void S4_DecorSceen::doorButtons(cc::Vec3 point) {
    const cc::Vec3 at{point.x, point.y, kDoorDepth};
    // If a turned-over door covers the point, it is the sole cupboard considered. Otherwise the
    // loop below tests the four in order: a point inside both 2 and 3 opens 2, then 3, and ends
    // with 3 open and 2 closed.
    if (const std::optional<int> front = turnedOverDoorAt(engine(), "DoorBtn", 2, 5, at)) {
        if (boxCollider(find(cc::numbered("DoorBtn", *front))).contains(at)) openCupboard(*front);
    } else {
        for (int i = 2; i <= 5; ++i)
            if (boxCollider(find(cc::numbered("DoorBtn", i))).contains(at)) openCupboard(i);
    }
    cc::GameObject& fridge = find("DoorBtn1");
    // Tested after the cupboards, so a tap that lands on both ends with the fridge open and the
    // cupboards shut. Its collider goes off while it is open; openCupboard and DoorClosed switch
    // it on again.
    if (boxCollider(fridge).contains(at)) {
        cc::playSound(core(), "Doors Btn Sound");
        fridge.component<cc::SpriteRenderer>().sprite = FrezerDoor.at(0);
        boxCollider(fridge).setEnabled(false);
        closeCupboards();
    }
}

// Keeps to one open door at a time. The others must be closed first: called at the end,
// closeCupboards would shut the door that was just opened. The fridge returns to its closed sprite
// for the same reason.
void S4_DecorSceen::openCupboard(int i) {
    closeCupboards();
    cc::playSound(core(), "Doors Btn Sound");
    cc::GameObject& fridge = find("DoorBtn1");
    fridge.component<cc::SpriteRenderer>().sprite = FrezerDoor.at(1);
    boxCollider(fridge).setEnabled(true);
    cc::GameObject& door = find(cc::numbered("DoorBtn", i));
    animator(door).setBool("IsOpen", true);
    // An open door stops taking taps until closeCupboards enables its collider again.
    boxCollider(door).setEnabled(false);
}

// Starts the play whichever answer was given, as yesBtn ends here too. The tube and the five door
// buttons become usable now, and the first hand hint follows after 1 second.
void S4_DecorSceen::NoBtn() {
    cc::GameObject& tube = find("IcerTube");
    boxCollider(tube).setEnabled(true);
    tube.component<S4_DecorDrag>().setEnabled(true);
    for (int k = 1; k <= 5; ++k) boxCollider(find(cc::numbered("DoorBtn", k))).setEnabled(true);
    invoke("HandIndicationShow", 1.0);
    RateUsPOP->setActive(false);
}

void S4_DecorSceen::yesBtn() {
    if (!parentGate) {
        RateUS();
        NoBtn();
        return;
    }
    // However the gate goes, the stage then starts as the other answer starts it.
    const cc::ComponentRef<S4_DecorSceen> self(*this);
    ParentGate::ask(engine(), storePageUrl(), [self] { self->NoBtn(); });
}

std::string S4_DecorSceen::storePageUrl() const {
    // The query is appended as it stands, so storeAddress must not already contain a question
    // mark.
    return storeAddress + "?id=" + packageId;
}

// Unlike yesBtn, passes the gate no follow-up: the play is not started from here.
void S4_DecorSceen::RateUS() {
    if (parentGate)
        ParentGate::ask(engine(), storePageUrl());
    else
        engine().app().openUrl(storePageUrl());
}

void S4_DecorSceen::TakePicture() {
    CameraShot::take(engine(), find("Dialog Btns"));
}

// Raises the count before playing, so a caller that wants hint 3 sets HandIndCount to 2 first. A
// drag's return replays the current number without raising it.
void S4_DecorSceen::HandIndicationShow() {
    ++HandIndCount;
    log("Hand Ind" + std::to_string(HandIndCount));
    animator(find("HandIndication")).play(cc::numbered("S4 Hand Anim", HandIndCount));
}

void S4_DecorSceen::CheerSound() {
    ++cheerCount;
    cc::playSound(core(), cc::numbered("Cheer", cheerCount));
    // Wraps after "Cheer12": the count goes back to 0 and the next call plays "Cheer1".
    if (cheerCount == 12) cheerCount = 0;
}

void S4_DecorSceen::DoorIcing() {
    // Leaves 1.5 seconds between the tube's landing, which starts the icing animators, and the
    // first window.
    invoke("WindowDragAdd", 1.5);
}

void S4_DecorSceen::WindowDragAdd() {
    CheerSound();
    cc::playSound(core(), "DropSound3");
    burst(engine(), "Show2");
    ++WindowCount;
    // Set back to 1 for each window, so both times the hand plays hint 2, however often this step
    // has run.
    HandIndCount = 1;
    HandIndicationShow();
    cc::GameObject& window = find(cc::numbered("Window", WindowCount));
    boxCollider(window).setEnabled(true);
    // The window becomes draggable here and not in the scene, so the windows can be moved one
    // after the other.
    window.add<S4_DecorDrag>();
}

void S4_DecorSceen::StartDecoration() {
    Bar1->setActive(true);
    cc::Engine& e = engine();
    shrinkAway(e, find("IcerTube"));
    // The table items wait for the cone box to be gone, not for this call.
    shrinkAway(e, find("ConeBox")).onComplete([&e] {
        // Unlike windows and cones, the five items are released together and may be placed in
        // whatever order the player likes; ObjectCount tells when the last one is down.
        for (int i = 1; i <= 5; ++i) {
            cc::GameObject& item = e.find(cc::numbered("Obj", i));
            boxCollider(item).setEnabled(true);
            item.add<S4_DecorDrag>();
        }
    });
}

// Swaps the five placed items for the MainObj objects, which stay in view until EndSceen shrinks
// them.
void S4_DecorSceen::DecorationOnTable() {
    for (int i = 1; i <= 5; ++i)
        find(cc::numbered("Obj", i)).component<cc::SpriteRenderer>().setEnabled(false);
    Bar1->setActive(false);
    // `at` throws when the list set in the scene is too short: index 5 needs six elements,
    // counting the unused element 0.
    for (int i = 1; i <= 5; ++i) MainObj.at(i)->setActive(true);
    invoke("ConeStickDrag", 0.3);
}

// Brings the kitchen to rest with four cupboards shut and the fridge showing its closed sprite,
// its collider on for the next tap.
void S4_DecorSceen::DoorClosed() {
    closeCupboards();
    cc::GameObject& fridge = find("DoorBtn1");
    fridge.component<cc::SpriteRenderer>().sprite = FrezerDoor.at(1);
    boxCollider(fridge).setEnabled(true);
}

void S4_DecorSceen::ConeStickDrag() {
    // Raised before the lookup, so the first call releases "cone1" and placeCone finds the same
    // number in the count.
    ++ConeStickCount;
    // Fixes the hint for the cones at number 3, whichever cone is due.
    HandIndCount = 2;
    HandIndicationShow();
    find(cc::numbered("cone", ConeStickCount)).add<S4_DecorDrag>();
}

void S4_DecorSceen::DecorsDragAdd() {
    ++DecorObjCount;
    // Doesn't set HandIndCount first, so the hint moves on with each decoration: after the cones
    // left it at 3, the first decoration shows 4 and the second 5.
    HandIndicationShow();
    DecorObj.at(DecorObjCount)->add<S4_DecorDrag>();
    // The target's collider is switched on together with its decoration, so the trigger can report
    // the touch while the piece is carried.
    boxCollider(find(cc::numbered("DecorShadow", DecorObjCount))).setEnabled(true);
}

void S4_DecorSceen::EndSceen() {
    cc::playSound(core(), "YourRBest");
    cc::playSound(core(), "TaskSound");
    burst(engine(), "endtask");
    burst(engine(), "task");
    cc::Engine& e = engine();
    // Five shrinks with equal delay and time, so the house pieces vanish together and the dialog
    // comes up 1.2 after the call.
    for (int i = 1; i <= 5; ++i) {
        // Each of the five completions starts the dialog; the four after the first change nothing.
        shrinkAway(e, *MainObj.at(i)).onComplete([&e] {
            animator(e.find("Dialog Btns")).setEnabled(true);
            // Played to its end: the next Play starts from the first kitchen.
            e.app().remembered().keepReachedStage(std::nullopt);
            e.log().info("Shukaran ");
        });
    }
}

void S4_DecorSceen::reflect(cc::Reflect<S4_DecorSceen>& r) {
    // Registered under the same strings that `invoke` uses above, so renaming HandIndicationShow,
    // WindowDragAdd or ConeStickDrag means changing both places. The static counters are not
    // registered.
    r.field("FrezerDoor", &S4_DecorSceen::FrezerDoor)
        .field("Bar1", &S4_DecorSceen::Bar1)
        .field("MainObj", &S4_DecorSceen::MainObj)
        .field("DecorObj", &S4_DecorSceen::DecorObj)
        .field("RateUsPOP", &S4_DecorSceen::RateUsPOP)
        .field("storeAddress", &S4_DecorSceen::storeAddress)
        .field("packageId", &S4_DecorSceen::packageId)
        .field("parentGate", &S4_DecorSceen::parentGate)
        .operation("yesBtn", &S4_DecorSceen::yesBtn)
        .operation("NoBtn", &S4_DecorSceen::NoBtn)
        .operation("TakePicture", &S4_DecorSceen::TakePicture)
        .operation("HandIndicationShow", &S4_DecorSceen::HandIndicationShow)
        .operation("CheerSound", &S4_DecorSceen::CheerSound)
        .operation("DoorIcing", &S4_DecorSceen::DoorIcing)
        .operation("WindowDragAdd", &S4_DecorSceen::WindowDragAdd)
        .operation("StartDecoration", &S4_DecorSceen::StartDecoration)
        .operation("DecorationOnTable", &S4_DecorSceen::DecorationOnTable)
        .operation("DoorClosed", &S4_DecorSceen::DoorClosed)
        .operation("ConeStickDrag", &S4_DecorSceen::ConeStickDrag)
        .operation("DecorsDragAdd", &S4_DecorSceen::DecorsDragAdd)
        .operation("EndSceen", &S4_DecorSceen::EndSceen)
        .operation("RateUS", &S4_DecorSceen::RateUS);
}

}  // namespace game
