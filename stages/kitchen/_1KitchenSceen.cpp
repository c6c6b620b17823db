/*
 * Drives the kitchen stage in the variant chosen by Cooking1, Cooking2 or Cooking3. start() resets
 * the progress and sets the variant up, update() turns taps into door, cut and cap actions, and
 * the IngOnTable methods lead from collecting to cooking. From then on DragCount numbers the
 * current step: AddMainDrag raises it, shows that step's hint and makes its ingredient draggable,
 * provided dragTime is set. Later steps are often scheduled by name through invoke. The bowl's
 * trigger reads and writes the same static state, so both classes must agree on its order.
 */
#include "stages/kitchen/_1KitchenSceen.hpp"

#include <optional>
#include <string>

#include "frame/Initiate.hpp"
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
#include "platform/tween/Tweens.hpp"
#include "stages/kitchen/S1_IngDrag.hpp"

namespace game {

namespace {

// Door n is the object DoorBtn plus n: 1 is the fridge, 2 to 6 are the cupboards. The loops rely
// on the cupboards' numbers having no gap.
constexpr int kFridge = 1;
constexpr int kFirstCupboard = 2, kLastCupboard = 6;
// Indices into FrezerDoor, which therefore needs two sprites, the open one first.
constexpr int kOpenFridge = 0, kClosedFridge = 1;
// The doors' colliders lie at this depth; the cut and the cap at 0.
constexpr float kDoorDepth = -5;

}  // namespace

// Throws instead of handing out null when no controller has run start() yet or the registered one
// is destroyed.
_1KitchenSceen& _1KitchenSceen::current() {
    if (!instance) throw cc::MissingObject("no kitchen controller (_1KitchenSceen.instance)");
    return *instance;
}

// The steps use numbers up to 19, so variant 3 needs a list of at least 20 elements; with exactly
// 20, number 20 throws.
cc::GameObject& _1KitchenSceen::ingredient(int n) const {
    if (n < 0 || n >= static_cast<int>(MainIngridients.size()))
        throw cc::MissingObject("MainIngridients has no element " + std::to_string(n));
    return *MainIngridients[static_cast<std::size_t>(n)];
}

void _1KitchenSceen::start() {
    engine().render().mainCamera().setAspect(1.5f);
    // Static progress such as DragCount and dragTime outlives the controller, so a replay would go
    // on from the last run's values. The reset has to come before the variant setup below, which
    // puts IngCount to 9 or 16.
    IngCount = 0;
    DragCount = 0;
    cheerCount = 0;
    IngCollected = false;
    SpoonUse = false;
    MolasisCap = false;
    BitterMixingBowl = false;
    SpatulaMIxing = false;
    dragTime = true;
    Bar2->setActive(false);
    Bar3->setActive(false);
    // The first controller keeps the place. It must be registered before the Cooking3 branch,
    // because EndMixture2 reaches Bar3 through current(), which throws without an instance.
    if (!instance) instance = this;

    if (Cooking1) {
        DragCount = 0;
        Bar->setActive(true);
        for (int n = 1; n <= 9; ++n) collider(find(cc::numbered("PickObj", n))).setEnabled(true);
    }
    if (Cooking2) SecondMixture();
    if (Cooking3) EndMixture2();
}

void _1KitchenSceen::onDestroy() {
    // A second controller that was never registered must not clear the first one's entry.
    if (instance == this) instance = nullptr;
}

void _1KitchenSceen::update() {
    engine().app().requestOrientation(cc::ScreenOrientation::LandscapeLeft);
    const cc::PointerEvent& pointer = engine().pointer().event();
    if (!pointer.wentDown()) return;
    const cc::Vec3 point = pointer.worldPoint();
    const cc::Vec3 atDoors{point.x, point.y, kDoorDepth};
    const cc::Vec3 flat{point.x, point.y, 0};

    // An open door lies over its neighbour: the tap there is the open door's, and
    // does nothing (one still swinging shut opens again).
    if (const std::optional<int> front =
            turnedOverDoorAt(engine(), "DoorBtn", kFirstCupboard, kLastCupboard, atDoors)) {
        if (collider(find(cc::numbered("DoorBtn", *front))).contains(atDoors)) tapCupboard(*front);
    } else {
        for (int d = kFirstCupboard; d <= kLastCupboard; ++d)
            if (collider(find(cc::numbered("DoorBtn", d))).contains(atDoors)) tapCupboard(d);
    }
    // Tested whatever the cupboards' result was, since the fridge is not among the doors handed to
    // turnedOverDoorAt.
    if (collider(find(cc::numbered("DoorBtn", kFridge))).contains(atDoors)) tapFridge();

    // IngCollected stays true after the cut, so it is the switched-off collider that ends the
    // tapping. AddMainDrag then takes DragCount from 0 to 1 and unlocks the first ingredient.
    if (IngCollected) {
        cc::GameObject& cut = find("cut");
        if (collider(cut).contains(flat)) {
            cut.component<cc::AudioSource>().play();
            collider(cut).setEnabled(false);
            cut.setParent(nullptr);
            animator(cut).setEnabled(true);
            sprite(find("FlourCutInd")).setEnabled(false);
            AddMainDrag();
        }
    }
    // Set by the bowl's NextEgg after the second egg. The tap does the unlocking that
    // NextIngAdding does after other ingredients, and takes DragCount from 12 to 13.
    if (MolasisCap) {
        cc::GameObject& cap = find("cap");
        if (collider(cap).contains(flat)) {
            cc::playSound(core(), "DragSound2");
            collider(cap).setEnabled(false);
            cap.setParent(nullptr);
            sprite(cap).setEnabled(false);
            sprite(find("MolasisCap Ind")).setEnabled(false);
            AddMainDrag();
        }
    }
}

// The tapped cupboard opens and cannot be tapped again; every other door closes.
void _1KitchenSceen::tapCupboard(int door) {
    cc::playSound(core(), "Doors Btn Sound");
    // DoorClosed also closes the tapped door and enables its collider, so it has to run before the
    // lines that open the door and lock it.
    DoorClosed();
    cc::GameObject& tapped = find(cc::numbered("DoorBtn", door));
    animator(tapped).setBool("IsOpen", true);
    collider(tapped).setEnabled(false);
}

void _1KitchenSceen::tapFridge() {
    cc::playSound(core(), "Doors Btn Sound");
    cc::GameObject& fridge = find(cc::numbered("DoorBtn", kFridge));
    // Once the spatula has landed in the bowl, the fridge is opened to take MainBowl2: the bowl
    // gets its drag and its hint, and the cupboards are left as they are.
    if (SpatulaMIxing) {
        DragCount = 0;
        sprite(find("FridgeInd")).setEnabled(false);
        setFridgeSprite(kOpenFridge);
        collider(fridge).setEnabled(false);
        find("MainBowl2").add<S1_IngDrag>();
        sprite(find("MainBowl2 Ind")).setEnabled(true);
        return;
    }
    // The cupboards close first, so the fridge is the only open door. Its own collider stays off
    // until DoorClosed or DoorOpen enables it again.
    for (int e = kFirstCupboard; e <= kLastCupboard; ++e) {
        cc::GameObject& cupboard = find(cc::numbered("DoorBtn", e));
        collider(cupboard).setEnabled(true);
        animator(cupboard).setBool("IsOpen", false);
    }
    setFridgeSprite(kOpenFridge);
    collider(fridge).setEnabled(false);
}

// Only the upper bound is checked; callers pass kOpenFridge or kClosedFridge. The fridge opens by
// a change of sprite, the cupboards by their animator's IsOpen.
void _1KitchenSceen::setFridgeSprite(int element) {
    if (element >= static_cast<int>(FrezerDoor.size()))
        throw cc::MissingObject("FrezerDoor has no element " + std::to_string(element));
    sprite(find(cc::numbered("DoorBtn", kFridge))).sprite =
        FrezerDoor[static_cast<std::size_t>(element)];
}

// Closes the doors and leaves them tappable, ready for the next choice.
void _1KitchenSceen::DoorClosed() {
    for (int e = kFirstCupboard; e <= kLastCupboard; ++e) {
        cc::GameObject& cupboard = find(cc::numbered("DoorBtn", e));
        collider(cupboard).setEnabled(true);
        animator(cupboard).setBool("IsOpen", false);
    }
    setFridgeSprite(kClosedFridge);
    collider(find(cc::numbered("DoorBtn", kFridge))).setEnabled(true);
}

// Closes the doors like DoorClosed but turns their colliders off, so they stay shut while the
// ingredients are used.
void _1KitchenSceen::DoorClosed2() {
    for (int e = kFirstCupboard; e <= kLastCupboard; ++e) {
        cc::GameObject& cupboard = find(cc::numbered("DoorBtn", e));
        collider(cupboard).setEnabled(false);
        animator(cupboard).setBool("IsOpen", false);
    }
    setFridgeSprite(kClosedFridge);
    collider(find(cc::numbered("DoorBtn", kFridge))).setEnabled(false);
}

// Opens no door: it only makes them tappable again, as SecondMixture needs at the start of variant
// 2.
void _1KitchenSceen::DoorOpen() {
    for (int e = kFirstCupboard; e <= kLastCupboard; ++e)
        collider(find(cc::numbered("DoorBtn", e))).setEnabled(true);
    collider(find(cc::numbered("DoorBtn", kFridge))).setEnabled(true);
}

// Moves on to the next step. The call does nothing unless dragTime was set since the last one, so
// one ingredient taken in unlocks one new step even if the call comes twice.
void _1KitchenSceen::AddMainDrag() {
    if (!dragTime) return;
    dragTime = false;
    log("IN");

    // d is the step just finished. Its sprite (variant 1 only) goes to order 5 and its children to
    // 4; the ranges keep out starting values such as 0, 9 and 17, which stand for no finished
    // step.
    const int d = DragCount;
    if (Cooking1 && d >= 1 && d <= 7) sprite(ingredient(d)).sortingOrder = 5;
    if ((Cooking1 && d >= 1 && d <= 7) || (Cooking2 && d >= 10 && d <= 14) ||
        (Cooking3 && d >= 18 && d <= 19))
        cc::giveChildrenSortingOrder(ingredient(d), 4);

    ++DragCount;
    log(std::to_string(DragCount));
    // Uses the raised count: coming from IngOnTable2 with 9, this shows IngInd10 and gives
    // ingredient(10) its drag.
    cc::GameObject& hint = find(cc::numbered("IngInd", DragCount));
    sprite(hint).setEnabled(true);
    animator(hint).setEnabled(true);
    // Step 7 gets its hint but no drag from here.
    if (DragCount != 7) ingredient(DragCount).add<S1_IngDrag>();
}

// Chooses what follows the current step of variant 1. Steps 1 to 5 lead to AddMainDrag, with step
// 1 also setting SpoonUse; from 6 on the whisking follows instead. In each case the effect plays
// before the next step is unlocked, for instance at 2.55 against 3.5 seconds.
void _1KitchenSceen::IngridientAdd() {
    log(std::to_string(DragCount));
    if (DragCount == 1) {
        SpoonUse = true;
        invoke("AddMainDrag", 3.5);
        invoke("AddEffect", 2.55);
    } else if (DragCount >= 6) {
        invoke("BitterMixing", 3.5);
        invoke("AddEffect", 2.85);
    } else {
        log("JA Je Le" + std::to_string(DragCount));
        invoke("AddMainDrag", 3.5);
        invoke("AddEffect", 2.55);
    }
}

void _1KitchenSceen::AddEffect() {
    find("KitchenScene1").component<_1KitchenSceen>().CheerSound();
    cc::playSound(core(), "DropSound1");
    find("Show2").component<cc::ParticleEffect>().play();
}

// Counts up before playing, so the sounds run from Cheer1 to Cheer12; the reset after 12 makes the
// next one Cheer1 again.
void _1KitchenSceen::CheerSound() {
    ++cheerCount;
    cc::playSound(core(), cc::numbered("Cheer", cheerCount));
    if (cheerCount == 12) cheerCount = 0;
}

void _1KitchenSceen::BakingPowderCollect() {
    SpoonUse = false;
    // Steps back so that the delayed AddMainDrag makes 2 again and gives ingredient(2), the spoon,
    // a second drag. SpoonAnimChange comes at 1.2 seconds, before that drag at 1.5.
    DragCount = 1;
    invoke("SpoonAnimChange", 1.2);
    invoke("AddMainDrag", 1.5);
    engine()
        .tweens()
        .scale(find("baking poweder"), {0.85f, 0.75f, 0}, 0.6f)
        .delay(0.3f)
        .ease(cc::Ease::Linear);
}

void _1KitchenSceen::SpoonAnimChange() {
    cc::Animator& spoon = animator(ingredient(2));
    spoon.setEnabled(false);
    spoon.play("SpoonAnim2");
}

// Replaces AddMainDrag after step 6, so it sets that ingredient's sorting orders itself: 5 for the
// sprite and 4 for its first child, the values AddMainDrag uses. The whisk gets its drag here,
// outside the numbered steps.
void _1KitchenSceen::BitterMixing() {
    DragCount = 0;
    cc::GameObject& last = ingredient(6);
    sprite(last).sortingOrder = 5;
    sprite(last.child(0)).sortingOrder = 4;
    sprite(find("BiterInd")).setEnabled(true);
    find("Bitter").add<S1_IngDrag>();
}

// Gives the whisk a drag again after half a second, through BitterDragAdd2, which also shows the
// shadow that each whisking pass hides.
void _1KitchenSceen::bitterMixingDrag() {
    invoke("BitterDragAdd2", 0.5);
}

void _1KitchenSceen::BitterDragAdd2() {
    find("Bitter").add<S1_IngDrag>();
    sprite(find("ShadowBitter")).setEnabled(true);
}

// Ends variant 1's collecting: the items on the table replace the collected ones. No ingredient is
// unlocked yet; IngCollected lets update() accept the tap on the cut, and that tap makes the first
// AddMainDrag call.
void _1KitchenSceen::IngOnTable() {
    Bar->setActive(false);
    sprite(find("FlourCutInd")).setEnabled(true);
    for (int n = 1; n <= 9; ++n) {
        ingredient(n).setActive(true);
        sprite(find(cc::numbered("PickObj", n))).setEnabled(false);
    }
    IngCollected = true;
}

// Ends variant 2's collecting and locks the doors. Setting DragCount to 9 makes AddMainDrag start
// at step 10, so dragTime must be set when this runs.
void _1KitchenSceen::IngOnTable2() {
    DoorClosed2();
    Bar2->setActive(false);
    DragCount = 9;
    AddMainDrag();
    for (int n = 10; n <= 16; ++n) sprite(find(cc::numbered("PickObj", n))).setEnabled(false);
    for (int e = 0; e <= 6; ++e) {
        // The check is made per element, so a list that is too short throws only after the
        // elements before the gap have been activated.
        if (e >= static_cast<int>(MainIngridients2nd.size()))
            throw cc::MissingObject("MainIngridients2nd has no element " + std::to_string(e));
        MainIngridients2nd[static_cast<std::size_t>(e)]->setActive(true);
    }
}

// Variant 3's counterpart: DragCount 17 makes AddMainDrag start at step 18, and elements 7 and 8
// follow the seven that IngOnTable2 activates.
void _1KitchenSceen::IngOnTable3() {
    Bar3->setActive(false);
    DragCount = 17;
    sprite(find("PickObj17")).setEnabled(false);
    sprite(find("PickObj18")).setEnabled(false);
    for (int e = 7; e <= 8; ++e) {
        if (e >= static_cast<int>(MainIngridients2nd.size()))
            throw cc::MissingObject("MainIngridients2nd has no element " + std::to_string(e));
        MainIngridients2nd[static_cast<std::size_t>(e)]->setActive(true);
    }
    AddMainDrag();
}

// Has two uses: with Cooking1 set it ends the stage, and with Cooking2 set it prepares variant 2's
// collecting. start() calls it only for the latter.
void _1KitchenSceen::SecondMixture() {
    if (Cooking1) SceenEnd();
    if (!Cooking2) return;
    DoorOpen();
    Bar->setActive(false);
    Bar2->setActive(true);
    // Counting goes on after variant 1's nine items, PickObj1 to PickObj9; EndMixture2 likewise
    // starts at 16.
    IngCount = 9;
    for (int n = 10; n <= 16; ++n) find(cc::numbered("PickObj", n)).add<S1_IngDrag>();
}

// Sets up variant 3's collecting, unlike the bowl trigger's method of the same name, which
// finishes variant 2. It needs a registered controller, since current() throws otherwise.
void _1KitchenSceen::EndMixture2() {
    current().Bar3->setActive(true);
    sprite(find("PickObj17")).setEnabled(true);
    find("PickObj17").add<S1_IngDrag>();
    find("PickObj18").add<S1_IngDrag>();
    DragCount = 0;
    IngCount = 16;
}

// Celebrates and enables the animator of NextSceenBtn, but does not leave the stage; the fade is
// started by NextLevel.
void _1KitchenSceen::SceenEnd() {
    log("Khatam");
    cc::playSound(core(), "YourRBest");
    cc::playSound(core(), "TaskSound");
    find("Show3").component<cc::ParticleEffect>().play();
    animator(find("NextSceenBtn")).setEnabled(true);
}

void _1KitchenSceen::NextLevel() {
    Initiate::Fade(engine(), loadToColor, 0.65f);
}

// The names this file passes to invoke, such as "BitterMixing" and "SpoonAnimChange", are
// registered here, so a renamed operation has to change in both places.
void _1KitchenSceen::reflect(cc::Reflect<_1KitchenSceen>& r) {
    r.field("FrezerDoor", &_1KitchenSceen::FrezerDoor)
        .field("MainIngridients", &_1KitchenSceen::MainIngridients)
        .field("MainIngridients2nd", &_1KitchenSceen::MainIngridients2nd)
        .field("BowlIng_Layer", &_1KitchenSceen::BowlIng_Layer)
        .field("MainIngJumpPos", &_1KitchenSceen::MainIngJumpPos)
        .field("Bar", &_1KitchenSceen::Bar)
        .field("Bar2", &_1KitchenSceen::Bar2)
        .field("Bar3", &_1KitchenSceen::Bar3)
        .field("loadToColor", &_1KitchenSceen::loadToColor)
        .field("Cooking1", &_1KitchenSceen::Cooking1)
        .field("Cooking2", &_1KitchenSceen::Cooking2)
        .field("Cooking3", &_1KitchenSceen::Cooking3)
        .operation("CheerSound", &_1KitchenSceen::CheerSound)
        .operation("DoorClosed", &_1KitchenSceen::DoorClosed)
        .operation("DoorClosed2", &_1KitchenSceen::DoorClosed2)
        .operation("DoorOpen", &_1KitchenSceen::DoorOpen)
        .operation("IngOnTable", &_1KitchenSceen::IngOnTable)
        .operation("IngOnTable2", &_1KitchenSceen::IngOnTable2)
        .operation("IngOnTable3", &_1KitchenSceen::IngOnTable3)
        .operation("AddMainDrag", &_1KitchenSceen::AddMainDrag)
        .operation("IngridientAdd", &_1KitchenSceen::IngridientAdd)
        .operation("AddEffect", &_1KitchenSceen::AddEffect)
        .operation("bitterMixingDrag", &_1KitchenSceen::bitterMixingDrag)
        .operation("BakingPowderCollect", &_1KitchenSceen::BakingPowderCollect)
        .operation("SecondMixture", &_1KitchenSceen::SecondMixture)
        .operation("SceenEnd", &_1KitchenSceen::SceenEnd)
        .operation("NextLevel", &_1KitchenSceen::NextLevel)
        .operation("EndMixture2", &_1KitchenSceen::EndMixture2)
        .operation("BitterDragAdd2", &_1KitchenSceen::BitterDragAdd2)
        .operation("SpoonAnimChange", &_1KitchenSceen::SpoonAnimChange)
        .operation("BitterMixing", &_1KitchenSceen::BitterMixing);
}

}  // namespace game
