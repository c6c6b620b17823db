/*
 * Runs the stage as a chain of steps, each of which unlocks the next by adding S2_ObjectsDrag to
 * an object. A drop there calls back into this controller or starts one of its routines, which
 * waits for an animation, cheers, moves the hand hint on and unlocks the next object. The dough is
 * rolled and cut twice, with DoughCut2 telling the rounds apart, and then the tray goes into the
 * oven. The static counters are shared with the drags, so the order of the calls matters.
 */
#include "stages/cutting/S2_CuttingSceen.hpp"

#include <string>

#include "effects/ButtonEffect1.hpp"
#include "frame/Initiate.hpp"
#include "frame/ObjectParts.hpp"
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
#include "platform/tween/legacy/LegacyTweens.hpp"
#include "stages/cutting/S2_ObjectsDrag.hpp"

namespace game {

namespace {

// The fridge's and the drawer's colliders lie at this depth; the oven door's at 0.
constexpr float kDoorDepth = -5;

}  // namespace

S2_CuttingSceen& S2_CuttingSceen::on(cc::Engine& engine) {
    return engine.find("Cutting Sceen").component<S2_CuttingSceen>();
}

void S2_CuttingSceen::start() {
    engine().render().mainCamera().setAspect(1.5f);
    // The static counters and flags outlive the component, so a replayed stage would otherwise
    // begin with the last run's progress.
    ObjectCount = 0;
    HandIndCount = 0;
    // Starts at 1, not 0, because it is the number of the next shape to cut and the shapes are
    // numbered from 1.
    CutShapeCount = 1;
    TrayPieceCount = 0;
    cheerCount = 0;
    ObjectOnTable = false;
    RollingPinRect = true;
    Bar->setActive(false);
    DoughCut2 = false;
    startRoutine(BarShow(), "BarShow");
}

cc::Routine S2_CuttingSceen::BarShow() {
    co_await cc::seconds(1.5);
    Bar->setActive(true);
}

void S2_CuttingSceen::update() {
    engine().app().requestOrientation(cc::ScreenOrientation::LandscapeLeft);
    const cc::PointerEvent& pointer = engine().pointer().event();
    if (!pointer.wentDown()) return;
    const cc::Vec3 point = pointer.worldPoint();

    // The pointer's own depth is replaced by the collider's, so only x and y decide the hit.
    if (collider(find("Fridge Front")).contains({point.x, point.y, kDoorDepth})) tapFridge();
    if (collider(find("Drawer")).contains({point.x, point.y, kDoorDepth})) tapDrawer();
    if (collider(find("door_Oven")).contains({point.x, point.y, 0})) tapOvenDoor();
}

// Opening one of the fridge and the drawer closes the other and lets it be tapped again.
void S2_CuttingSceen::tapFridge() {
    cc::playSound(core(), "Doors Btn Sound");
    cc::GameObject& fridge = find("Fridge Front");
    collider(fridge).setEnabled(false);
    sprite(fridge).sprite = FridgeOpen;
    cc::GameObject& drawer = find("Drawer");
    animator(drawer).setBool("IsOpen", false);
    collider(drawer).setEnabled(true);
}

void S2_CuttingSceen::tapDrawer() {
    cc::playSound(core(), "Doors Btn Sound");
    cc::GameObject& drawer = find("Drawer");
    collider(drawer).setEnabled(false);
    animator(drawer).setBool("IsOpen", true);
    cc::GameObject& fridge = find("Fridge Front");
    sprite(fridge).sprite = FridgeClosed;
    collider(fridge).setEnabled(true);
}

void S2_CuttingSceen::tapOvenDoor() {
    cc::playSound(core(), "Doors Btn Sound");
    cc::GameObject& door = find("door_Oven");
    // OvenProcessStart enables this collider; switching it off here keeps a second tap from adding
    // another drag to the tray.
    collider(door).setEnabled(false);
    sprite(find("OvenDoorInd")).setEnabled(false);
    animator(door).setEnabled(true);
    find("tray").add<S2_ObjectsDrag>();
    animator(find("HandIndication")).play("HandAnim8");
}

void S2_CuttingSceen::CheerSound() {
    ++cheerCount;
    cc::playSound(core(), cc::numbered("Cheer", cheerCount));
    // The counter goes up before the sound plays, so the cheers run from 1 to 12 and the
    // thirteenth call plays number 1 again.
    if (cheerCount == 12) cheerCount = 0;
}

// The hint follows the number of calls, so one call too many or too few shifts the later hints. In
// the first round the dough gets 1, the knife 2, the cut half 3, the flour 4 and the rolling pin
// 5.
void S2_CuttingSceen::HandIndicationShow() {
    ++HandIndCount;
    log("Hand Ind" + std::to_string(HandIndCount));
    animator(find("HandIndication")).play(cc::numbered("HandAnim", HandIndCount));
}

// Called once the sixth item has turned into place. It swaps the shadows and the bar for the
// working objects, and a second later the dough becomes draggable.
void S2_CuttingSceen::ObjectsOnTable() {
    for (int n = 1; n <= 6; ++n) sprite(find(cc::numbered("ShadowObj", n))).setEnabled(false);
    Bar->setActive(false);
    for (const cc::ObjectRef& o : MainObjects) o->setActive(true);
    // From here the drags put back the numbered hint and their own sorting order after a missed
    // drop.
    ObjectOnTable = true;
    // The string is the name under which reflect() registers the operation; change both together.
    invoke("DoughDrag", 1.0);
}

void S2_CuttingSceen::DoughDrag() {
    HandIndicationShow();
    find("Dough").add<S2_ObjectsDrag>();
}

// With both colliders off neither tap can run, and those taps are what would enable the other
// collider, so the doors stay shut for the rest of the stage.
void S2_CuttingSceen::DoorClosed() {
    cc::GameObject& drawer = find("Drawer");
    animator(drawer).setBool("IsOpen", false);
    collider(drawer).setEnabled(false);
    cc::GameObject& fridge = find("Fridge Front");
    sprite(fridge).sprite = FridgeClosed;
    collider(fridge).setEnabled(false);
}

// An entry by name for the routine; S2_ObjectsDrag starts DoughCutting directly when the knife
// lands.
void S2_CuttingSceen::KnifeCutting() {
    startRoutine(DoughCutting(), "DoughCutting");
}

// knifeLanded has just enabled the knife's animator. After 1.2 s the whole dough is replaced by
// its pieces, and at 2.1 s the knife is stopped and the second piece can be dragged.
cc::Routine S2_CuttingSceen::DoughCutting() {
    co_await cc::seconds(1.2);
    CheerSound();
    cc::playSound(core(), "DropSound1");
    find("Show3").component<cc::ParticleEffect>().play();
    log("oi");
    sprite(find("Dough")).setEnabled(false);
    DoughCutPieces->setActive(true);

    co_await cc::seconds(0.9);
    cc::GameObject& knife = find("Knife");
    sprite(knife).sortingOrder = 9;
    animator(knife).setEnabled(false);
    HandIndicationShow();
    DoughCutPieces->child(1).add<S2_ObjectsDrag>();
}

void S2_CuttingSceen::FlourOnBoard() {
    startRoutine(FlourDone(), "FlourDone");
}

// Serves both dough rounds. The cheer comes at 2.5 s and the rolling pin is unlocked at 3.1 s,
// after flourLanded has started the pouring.
cc::Routine S2_CuttingSceen::FlourDone() {
    co_await cc::seconds(2.5);
    CheerSound();
    cc::playSound(core(), "DropSound1");
    find("Show3").component<cc::ParticleEffect>().play();

    co_await cc::seconds(0.6);
    cc::GameObject& flour = find("Flour");
    sprite(flour).sortingOrder = 4;
    animator(flour).setEnabled(false);
    HandIndicationShow();
    find("rolling-pin").add<S2_ObjectsDrag>();
}

void S2_CuttingSceen::FirstMoldShow() {
    CheerSound();
    cc::playSound(core(), "DropSound1");
    find("Show3").component<cc::ParticleEffect>().play();
    sprite(find("rolling-pin")).sortingOrder = 7;
    sprite(find("PlanDough1")).color = {1, 1, 1, 1};
    sprite(find("Knife")).setEnabled(false);
    sprite(find("mold1")).setEnabled(true);
    sprite(find("mold2")).setEnabled(true);
    // Only the first mould can be dragged yet; mouldHome unlocks mold2 when mold1 has cut its two
    // shapes.
    cc::GameObject& mold1 = find("mold1");
    mold1.add<S2_ObjectsDrag>();
    mold1.add<ButtonEffect1>();
    // Stops the drags from restoring numbered hints while shapes are cut and carried;
    // SecondDoughLayer sets it again.
    ObjectOnTable = false;
}

// Begins the second round after four shapes are on the tray. The hint count restarts, so "Cut2"
// gets hint 1.
void S2_CuttingSceen::SecondDoughLayer() {
    HandIndCount = 0;
    HandIndicationShow();
    sprite(find("cutt-piece")).setEnabled(false);
    sprite(find("FlourLayer")).setEnabled(false);
    // Changes the goal of "Cut2" from the bowl to the board, and makes the flour and the rolling
    // pin work on the second layer.
    DoughCut2 = true;
    ObjectOnTable = true;
    // rollingCheck cleared this when the first layer was finished; without it the pin would not
    // roll again.
    RollingPinRect = true;
    find("Cut2").add<S2_ObjectsDrag>();
}

void S2_CuttingSceen::SecondMoldShow() {
    CheerSound();
    cc::playSound(core(), "DropSound1");
    find("Show3").component<cc::ParticleEffect>().play();
    sprite(find("mold1")).setEnabled(false);
    sprite(find("mold2")).setEnabled(false);
    cc::GameObject& mold3 = find("mold3");
    sprite(mold3).setEnabled(true);
    mold3.add<S2_ObjectsDrag>();
    // The mould starts at 95 and swings to 85 and back. A press pauses this tween and the end of a
    // missed drop resumes it.
    mold3.setRotation(95);
    engine().legacyTweens().rotateTo(
        mold3, {{"z", 85.0f}, {"loopType", "pingPong"}, {"speed", 45.0f}, {"easeType", "linear"}});
    ObjectOnTable = false;
}

void S2_CuttingSceen::OvenProcessStart() {
    sprite(find("OvenDoorInd")).setEnabled(true);
    collider(find("door_Oven")).setEnabled(true);
    // As children of the tray, the shapes travel with it into the oven.
    find("CutShapes").setParent(&find("tray"));
    for (int n = 1; n <= 6; ++n) sprite(find(cc::numbered("Shape", n))).sortingOrder = 22;
}

void S2_CuttingSceen::OvenClose() {
    startRoutine(OvenDoorClose(), "OvenDoorClose");
}

// Started when the tray lands. The door closes after 1.2 s and the stage ends 5.5 s later, 6.7 s
// in all, when the next button's animator is enabled.
cc::Routine S2_CuttingSceen::OvenDoorClose() {
    co_await cc::seconds(1.2);
    CheerSound();
    cc::playSound(core(), "DropSound2");
    find("show4").component<cc::ParticleEffect>().play();
    cc::playSound(core(), "Oven");
    cc::GameObject& door = find("door_Oven");
    animator(door).play("DoorOven Close");
    // Higher than the 22 given to the shapes in OvenProcessStart, so the closing door is drawn
    // over them.
    sprite(door).sortingOrder = 25;

    co_await cc::seconds(5.5);
    log("Sceen Over");
    animator(find("door_Oven")).setEnabled(false);
    sprite(find("light")).setEnabled(false);
    cc::playSound(core(), "YourRBest");
    cc::playSound(core(), "TaskSound");
    find("endtask").component<cc::ParticleEffect>().play();
    animator(find("NextSceenBtn")).setEnabled(true);
}

void S2_CuttingSceen::NextLevel() {
    Initiate::Fade(engine(), loadToColor, 0.65f);
}

void S2_CuttingSceen::reflect(cc::Reflect<S2_CuttingSceen>& r) {
    r.field("FridgeOpen", &S2_CuttingSceen::FridgeOpen)
        .field("FridgeClosed", &S2_CuttingSceen::FridgeClosed)
        .field("Bar", &S2_CuttingSceen::Bar)
        .field("DoughCutPieces", &S2_CuttingSceen::DoughCutPieces)
        .field("MainObjects", &S2_CuttingSceen::MainObjects)
        .field("loadToColor", &S2_CuttingSceen::loadToColor)
        .operation("CheerSound", &S2_CuttingSceen::CheerSound)
        .operation("DoorClosed", &S2_CuttingSceen::DoorClosed)
        .operation("HandIndicationShow", &S2_CuttingSceen::HandIndicationShow)
        .operation("ObjectsOnTable", &S2_CuttingSceen::ObjectsOnTable)
        .operation("DoughDrag", &S2_CuttingSceen::DoughDrag)
        .operation("KnifeCutting", &S2_CuttingSceen::KnifeCutting)
        .operation("FlourOnBoard", &S2_CuttingSceen::FlourOnBoard)
        .operation("FirstMoldShow", &S2_CuttingSceen::FirstMoldShow)
        .operation("SecondDoughLayer", &S2_CuttingSceen::SecondDoughLayer)
        .operation("SecondMoldShow", &S2_CuttingSceen::SecondMoldShow)
        .operation("OvenProcessStart", &S2_CuttingSceen::OvenProcessStart)
        .operation("OvenClose", &S2_CuttingSceen::OvenClose)
        .operation("NextLevel", &S2_CuttingSceen::NextLevel);
}

}  // namespace game
