/*
 * Moves the house stage along from one step to the next: a public method waits or plays its
 * effects, switches on what the next step needs and adds S3_DragScript to the next object, and so
 * the chain runs on until EndSceen. Progress lies in static counters that number the hint clips,
 * tray pieces and candies, so a repeated or skipped call shifts what follows. Delays come from
 * routines, from tween callbacks and from invoke, which takes a method's name. Door taps are
 * handled apart from this chain, in update.
 */
#include "stages/house/S3_MakingHouse.hpp"

#include <optional>
#include <string>

#include "frame/ObjectParts.hpp"
#include "frame/TurnedOverDoor.hpp"
#include "platform/app/App.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Names.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/anim/Animator.hpp"
#include "platform/render/ui/Button.hpp"
#include "platform/tween/Tweens.hpp"
#include "stages/house/S3_DragScript.hpp"

namespace game {

namespace {

constexpr int kFreezer = 1;
constexpr int kFirstCupboard = 2, kLastCupboard = 5;
constexpr int kOpenFreezer = 0, kClosedFreezer = 1;
// The doors' colliders lie at this depth; a tap is tested there.
constexpr float kDoorDepth = -5;
constexpr float kTrayOutX = 6.34f;
constexpr float kPutAwayTime = 0.4f;
// The finished house, its board on the table, in the middle of the screen and a
// little larger: the group's place and scale that put it there.
constexpr float kHouseOnShowScale = 1.15f;
// A point p of the group is shown at place + 1.15 * p. The place works out at (5.106, 0.278), so
// the group's point (-4.44, -2.72) lands at x = 5.106 - 5.106 = 0 and y = 0.278 - 3.128 = -2.85.
// Changing the scale constant alone keeps that point where it is.
constexpr cc::Vec3 kHouseOnShow{4.44f * kHouseOnShowScale, -2.85f + 2.72f * kHouseOnShowScale, 0};
constexpr float kHouseMoveDelay = 0.5f, kHouseMoveTime = 1.2f;

// Tools and dishes leave the table by shrinking away.
void putAway(cc::Engine& e, cc::GameObject& o) {
    e.tweens().scale(o, {0, 0, 0}, kPutAwayTime).ease(cc::Ease::Linear);
}

}  // namespace

cc::GameObject& S3_MakingHouse::mainObj(int entry) const {
    if (entry < 0 || entry >= static_cast<int>(MainObj.size()))
        throw cc::MissingObject("MainObj has no entry " + std::to_string(entry));
    return *MainObj[static_cast<std::size_t>(entry)];
}

// The counters are static and outlive the component, so without this reset a second visit to the
// stage would go on from the old numbers. IcingBladeCount and RoofIcingNo count from 1, the others
// from 0.
void S3_MakingHouse::start() {
    engine().render().mainCamera().setAspect(1.5f);
    ObjectOnTable = false;
    ObjectCount = 0;
    HandIndCount = 0;
    IcingBladeCount = 1;
    TrayPieceCount = 0;
    CandyCount = 0;
    RoofIcingNo = 1;
    cheerCount = 0;
    Bar2->setActive(false);
    Bar1->setActive(true);
    SpriteRoofIcing2->setActive(false);
}

void S3_MakingHouse::update() {
    engine().app().requestOrientation(cc::ScreenOrientation::LandscapeLeft);
    const cc::PointerEvent& pointer = engine().pointer().event();
    if (!pointer.wentDown()) return;
    const cc::Vec3 w = pointer.worldPoint();
    const cc::Vec3 atDoors{w.x, w.y, kDoorDepth};

    // An open door lies over its neighbour: the tap there is the open door's, and
    // does nothing (one still swinging shut opens again). Elsewhere, no early
    // exit: of two overlapping closed doors the later one ends up open.
    if (const std::optional<int> front =
            turnedOverDoorAt(engine(), "DoorBtn", kFirstCupboard, kLastCupboard, atDoors)) {
        // openCupboard switched the open door's collider off, which is what makes a tap on it do
        // nothing. closeCupboards switches it on at once, before the swing ends, so a closing door
        // can be opened again.
        if (collider(find(cc::numbered("DoorBtn", *front))).contains(atDoors)) openCupboard(*front);
    } else {
        // A tap on both 2 and 3 opens 2, then opens 3, whose closeCupboards shuts 2 again.
        for (int i = kFirstCupboard; i <= kLastCupboard; ++i)
            if (collider(find(cc::numbered("DoorBtn", i))).contains(atDoors)) openCupboard(i);
    }
    if (collider(find(cc::numbered("DoorBtn", kFreezer))).contains(atDoors)) openFreezer();
}

// Closing comes first because it also resets the tapped door; done last, it would shut that door
// again and switch its collider back on.
void S3_MakingHouse::openCupboard(int door) {
    closeCupboards();
    cc::playSound(core(), "Doors Btn Sound");
    setFreezerSprite(kClosedFreezer);
    collider(find(cc::numbered("DoorBtn", kFreezer))).setEnabled(true);
    cc::GameObject& tapped = find(cc::numbered("DoorBtn", door));
    animator(tapped).setBool("IsOpen", true);
    collider(tapped).setEnabled(false);
}

void S3_MakingHouse::openFreezer() {
    cc::playSound(core(), "Doors Btn Sound");
    setFreezerSprite(kOpenFreezer);
    collider(find(cc::numbered("DoorBtn", kFreezer))).setEnabled(false);
    closeCupboards();
}

void S3_MakingHouse::closeCupboards() {
    for (int k = kFirstCupboard; k <= kLastCupboard; ++k) {
        cc::GameObject& cupboard = find(cc::numbered("DoorBtn", k));
        collider(cupboard).setEnabled(true);
        animator(cupboard).setBool("IsOpen", false);
    }
}

void S3_MakingHouse::setFreezerSprite(int element) {
    if (element >= static_cast<int>(FrezerDoor.size()))
        throw cc::MissingObject("FrezerDoor has no element " + std::to_string(element));
    sprite(find(cc::numbered("DoorBtn", kFreezer))).sprite =
        FrezerDoor[static_cast<std::size_t>(element)];
}

void S3_MakingHouse::DoorClosed() {
    closeCupboards();
    setFreezerSprite(kClosedFreezer);
    collider(find(cc::numbered("DoorBtn", kFreezer))).setEnabled(true);
}

// The clip follows from the number of calls alone: the first plays S3 Hand Anim1, the second S3
// Hand Anim2. One call too many or too few shifts the hint of every later step.
void S3_MakingHouse::HandIndicationShow() {
    ++HandIndCount;
    log("Hand Ind" + std::to_string(HandIndCount));
    animator(find("HandIndication")).play(cc::numbered("S3 Hand Anim", HandIndCount));
}

void S3_MakingHouse::CheerSound() {
    ++cheerCount;
    cc::playSound(core(), cc::numbered("Cheer", cheerCount));
    // The sounds run from Cheer1 to Cheer12; after the twelfth the count goes back to 0, so the
    // next call plays Cheer1.
    if (cheerCount == 12) cheerCount = 0;
}

void S3_MakingHouse::ObjectsOnTable1() {
    for (int i = 1; i <= 3; ++i) sprite(find(cc::numbered("Obj", i))).setEnabled(false);
    Bar1->setActive(false);
    for (int e = 1; e <= 3; ++e) mainObj(e).setActive(true);
    ObjectOnTable = true;
    invoke("HandIndicationShow", 0.35);
    find("Board").add<S3_DragScript>();
}

void S3_MakingHouse::BladeInBowl() {
    startRoutine(BladeDrag(), "BladeDrag");
}

cc::Routine S3_MakingHouse::BladeDrag() {
    co_await cc::seconds(1.32);
    find("Making House").component<S3_MakingHouse>().CheerSound();
    cc::playSound(core(), "DropSound2");
    find("Show3").component<cc::ParticleEffect>().play();
    IcingBladeCount = 2;
    animator(find("Icing Blade")).setEnabled(false);
    sprite(find("Bowl CreamLayer")).drawSize = {4.27f, 1.05f};
    find("Icing Blade").add<S3_DragScript>();
    invoke("HandIndicationShow", 0.35);
}

void S3_MakingHouse::IcingOnBowl() {
    startRoutine(IcingDone(), "IcingDone");
}

cc::Routine S3_MakingHouse::IcingDone() {
    co_await cc::seconds(2.75);
    CheerSound();
    cc::playSound(core(), "DropSound3");
    find("Show2").component<cc::ParticleEffect>().play();
    animator(find("Icing Blade")).setEnabled(false);
    // Shrinking takes 0.4 s and the wait below 0.5 s, so both entries are gone before the hint
    // shows and the tray can be dragged.
    for (int e = 1; e <= 2; ++e)
        engine().tweens().scale(mainObj(e), {0, 0, 0}, 0.4f).ease(cc::Ease::Linear);

    co_await cc::seconds(0.5);
    HandIndicationShow();
    find("tray").add<S3_DragScript>();
}

// Built for seven calls: with the count at 0 to 5, a call unlocks the next piece together with its
// house piece's collider and its pointer; the seventh finds 6 and goes on to HouseBulid.
void S3_MakingHouse::TrayOnTable() {
    ObjectOnTable = false;
    if (TrayPieceCount != 6) {
        ++TrayPieceCount;
        const int n = TrayPieceCount;
        find(cc::numbered("TrayPiece", n)).add<S3_DragScript>();
        collider(find(cc::numbered("HousePiece", n))).setEnabled(true);
        sprite(find(cc::numbered("pointer", n))).setEnabled(true);
    } else {
        HouseBulid();
        TrayPieceCount = 0;
    }
}

void S3_MakingHouse::HouseBulid() {
    cc::Engine& e = engine();
    // The callback holds a copy of this handle and a reference to the engine, not this, so it does
    // not need the component 1.8 s later (0.8 s delay plus 1.0 s move).
    const cc::ObjectRef bar2 = Bar2;
    // The empty tray leaves its place, and then the table.
    sprite(find("TrayShadow")).setEnabled(false);
    e.tweens()
        .moveX(find("tray"), kTrayOutX, 1.0f)
        .delay(0.8f)
        .ease(cc::Ease::InBack)
        .onComplete([&e, bar2] {
            putAway(e, e.find("tray"));
            bar2->setActive(true);
            for (int d = 1; d <= 5; ++d)
                collider(e.find(cc::numbered("DoorBtn", d))).setEnabled(true);
            for (int i = 4; i <= 5; ++i) {
                cc::GameObject& item = e.find(cc::numbered("Obj", i));
                collider(item).setEnabled(true);
                item.add<S3_DragScript>();
            }
        });
}

void S3_MakingHouse::IcerTubeOnTable() {
    for (int i = 4; i <= 5; ++i) sprite(find(cc::numbered("Obj", i))).setEnabled(false);
    Bar2->setActive(false);
    for (int e = 4; e <= 5; ++e) mainObj(e).setActive(true);
    ObjectOnTable = true;
    invoke("HandIndicationShow", 0.2);
    find("IcerTube").add<S3_DragScript>();
}

void S3_MakingHouse::IcingRoof() {
    invoke("CandyDraging", 2.8);
}

void S3_MakingHouse::CandyDraging() {
    find("Making House").component<S3_MakingHouse>().CheerSound();
    cc::playSound(core(), "DropSound3");
    find("Show2").component<cc::ParticleEffect>().play();
    // Counted up before use, so it runs 1, 2, 3 over the calls and names the candy unlocked now;
    // EndSceen later reads it as the number of the last one.
    ++CandyCount;
    // The last candy's turn: both roof sides are iced and the tube is done.
    if (CandyCount == 3) putAway(engine(), find("IcerTube"));
    invoke("HandIndicationShow", 0.2);
    cc::GameObject& candy = find(cc::numbered("Candy", CandyCount));
    collider(candy).setEnabled(true);
    candy.add<S3_DragScript>();
}

void S3_MakingHouse::NextRoofIcing() {
    startRoutine(RoofIcing2(), "RoofIcing2");
}

cc::Routine S3_MakingHouse::RoofIcing2() {
    co_await cc::seconds(1.0);
    SpriteRoofIcing1->setActive(false);
    SpriteRoofIcing2->setActive(true);
    RoofIcingNo = 2;
    sprite(find("Candy1")).setEnabled(false);
    sprite(find("Candy2")).setEnabled(false);
    cc::GameObject& house = find("House Pieces");
    house.setPosition({-4.44f, -0.49f, 0});
    // The negative x scale mirrors the group left to right at the same size, 0.7. The position is
    // set along with it because the flip runs about the group's own origin.
    house.setLocalScale({-0.7f, 0.7f, 0});
    invoke("HandIndicationShow", 1.5);
    animator(find("IcerTube")).setEnabled(false);
    find("IcerTube").add<S3_DragScript>();
}

void S3_MakingHouse::EndSceen() {
    log("Done Dana Done");
    sprite(find("EndPOinting")).setEnabled(true);
    find("NextSceenBtn").component<cc::Button>().setEnabled(true);

    // The house is finished: the candy last set on it becomes part of it, the
    // empty dish goes, and the house moves to where a child sees it best.
    cc::GameObject& house = find("House");
    // Done before the tweens start, so the candy travels and grows with the house.
    find(cc::numbered("Candy", CandyCount)).setParent(&house);
    putAway(engine(), find("Candy Dish"));
    engine()
        .tweens()
        .move(house, kHouseOnShow, kHouseMoveTime)
        .delay(kHouseMoveDelay)
        .ease(cc::Ease::OutSine);
    // Time, delay and ease equal those of the move, since kHouseOnShow is worked out for the final
    // scale. The 0.5 s delay lets the dish, shrunk after 0.4 s, go first; the whole ends after 1.7
    // s.
    engine()
        .tweens()
        .scale(house, {kHouseOnShowScale, kHouseOnShowScale, 1}, kHouseMoveTime)
        .delay(kHouseMoveDelay)
        .ease(cc::Ease::OutSine);
}

// The strings are part of the contract: invoke above asks for HandIndicationShow and CandyDraging
// by these names, so a method, its string here and the calls that use it must be renamed together.
void S3_MakingHouse::reflect(cc::Reflect<S3_MakingHouse>& r) {
    r.field("FrezerDoor", &S3_MakingHouse::FrezerDoor)
        .field("Bar1", &S3_MakingHouse::Bar1)
        .field("Bar2", &S3_MakingHouse::Bar2)
        .field("SpriteRoofIcing1", &S3_MakingHouse::SpriteRoofIcing1)
        .field("SpriteRoofIcing2", &S3_MakingHouse::SpriteRoofIcing2)
        .field("MainObj", &S3_MakingHouse::MainObj)
        .field("cheerCount", &S3_MakingHouse::cheerCount)
        .operation("CheerSound", &S3_MakingHouse::CheerSound)
        .operation("DoorClosed", &S3_MakingHouse::DoorClosed)
        .operation("HandIndicationShow", &S3_MakingHouse::HandIndicationShow)
        .operation("ObjectsOnTable1", &S3_MakingHouse::ObjectsOnTable1)
        .operation("BladeInBowl", &S3_MakingHouse::BladeInBowl)
        .operation("IcingOnBowl", &S3_MakingHouse::IcingOnBowl)
        .operation("TrayOnTable", &S3_MakingHouse::TrayOnTable)
        .operation("IcerTubeOnTable", &S3_MakingHouse::IcerTubeOnTable)
        .operation("IcingRoof", &S3_MakingHouse::IcingRoof)
        .operation("CandyDraging", &S3_MakingHouse::CandyDraging)
        .operation("NextRoofIcing", &S3_MakingHouse::NextRoofIcing)
        .operation("EndSceen", &S3_MakingHouse::EndSceen);
}

}  // namespace game
