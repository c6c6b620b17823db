/*
 * Runs the pouring, whisking and folding steps of the mixing bowl. triggerEnter matches the
 * incoming object by name, clears its hint, starts its jump into the bowl and calls takeIn; when
 * the jump ends, a callback carries the step on, often by scheduling a method by name through
 * invoke. Progress is shared with _1KitchenSceen through its static DragCount, dragTime,
 * SpatulaMIxing and MolasisCap, so order matters: the old hint must go before AddMainDrag raises
 * DragCount, and dragTime must be set before AddMainDrag runs. Whisk and spatula passes are
 * counted in the alpha of a sprite instead.
 */
#include "stages/kitchen/S1_MixtureCollider.hpp"

#include <string>

#include "frame/ObjectParts.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Coroutine.hpp"
#include "platform/core/Names.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/anim/Animator.hpp"
#include "platform/tween/Tweens.hpp"
#include "stages/kitchen/S1_IngDrag.hpp"
#include "stages/kitchen/_1KitchenSceen.hpp"

namespace game {

namespace {

using Kitchen = _1KitchenSceen;

// Alpha added per whisking pass. whiskingPass tests the alpha before adding, so from an alpha of 0
// seven passes bring it to 1.05 and the eighth one finishes.
constexpr float kWhiskStep = 0.15f;
// From an alpha of 0, four folding passes give 0.78, which is past kFoldDone, so the fifth one
// finishes.
constexpr float kFoldStep = 0.195f;
constexpr float kFoldDone = 0.75f;

// Goes by the object's name, while Kitchen::current() returns the instance that the controller
// registered in its start().
Kitchen& controller(cc::Engine& engine) {
    return engine.find("KitchenScene1").component<Kitchen>();
}

}  // namespace

// EggCount is static and outlives the component: a replayed stage would still expect egg2 first if
// it were not put back here.
void S1_MixtureCollider::start() {
    EggCount = 1;
}

void S1_MixtureCollider::takeIn(cc::GameObject& o) {
    o.remove<S1_IngDrag>();
    o.remove<cc::BoxCollider2D>();
    // AddMainDrag returns at once unless dragTime is set, and clears it again. Setting it here,
    // while the jump is still running, means the gate is open by the time the callback or a later
    // invoke asks for the next ingredient.
    Kitchen::dragTime = true;
}

// The number is that of the step in progress: with DragCount at 11 this destroys IngInd11. After
// AddMainDrag has raised DragCount it would hit the next step's hint instead.
void S1_MixtureCollider::destroyCurrentHint() {
    find(cc::numbered("IngInd", Kitchen::DragCount)).destroy();
}

// x and y are local coordinates, and z becomes 0. The handle goes back to the caller so that it
// can attach what happens on landing.
cc::TweenHandle S1_MixtureCollider::jumpIn(cc::GameObject& o, float x, float y) {
    cc::TweenHandle jump = engine().tweens().localJump(o, {x, y, 0}, 0.5f, 1, 0.5f);
    jump.ease(cc::Ease::Linear);
    return jump;
}

// A name that matches no branch is ignored. The callbacks run after this call has returned, so
// they look their objects up again by name rather than hold on to other, and schedule the next
// step through self.
void S1_MixtureCollider::triggerEnter(cc::GameObject& other) {
    const std::string& name = other.name();
    cc::Engine& e = engine();
    const cc::ComponentRef<S1_MixtureCollider> self(*this);

    if (name == "BitterCollider") {
        whiskingPass(other);
    } else if (name == "ButterPiece1") {
        log("Butter In");
        sprite(other).sortingOrder = 4;
        sprite(other.child(0)).sortingOrder = 5;
        destroyCurrentHint();
        // The butter has no animation to wait for, so the next ingredient is unlocked on landing,
        // with the same two calls as NextIngAdding.
        jumpIn(other, 2.119f, -0.046f).onComplete([&e] {
            Kitchen& kitchen = controller(e);
            kitchen.AddMainDrag();
            kitchen.AddEffect();
        });
        // Runs right after the jump is started, not after it ends: without drag and box collider
        // the object can't be pulled away again in mid-jump.
        takeIn(other);
    } else if (name == "BrownSugerBowl") {
        log("Brown Sugar In");
        // Here the fixed name and DragCount mean the same hint: IngOnTable2 starts at 9, its
        // AddMainDrag makes 10 for the butter, and the butter's landing makes 11.
        sprite(find("IngInd11")).setEnabled(false);
        destroyCurrentHint();
        jumpIn(other, -1.092f, -1.166f).onComplete([&e, self] {
            cc::GameObject& sugar = e.find("BrownSugerBowl");
            animator(sugar).setEnabled(true);
            animator(e.find("Bowl B.Sugar")).setEnabled(true);
            sprite(sugar).sortingOrder = 3;
            self->invoke("NextIngAdding", 2.7);
        });
        takeIn(other);
    } else if (name == cc::numbered("egg", EggCount)) {
        // Only the egg whose turn it is gets this far: while EggCount is 1, an incoming egg2
        // matches no branch.
        log("Egg In " + std::to_string(EggCount));
        sprite(find("IngInd12")).setEnabled(false);
        // Both eggs share IngInd12, so the first egg only hides it and NextEgg shows it again;
        // destroying it earlier would leave NextEgg nothing to find.
        if (EggCount == 2) destroyCurrentHint();
        e.tweens().rotateBy(other, 102, 0.5f).ease(cc::Ease::Linear);
        jumpIn(other, -2.088f, 2).onComplete([&e, self] {
            // EggCount is read on landing, not at the start of the jump. It still names the landed
            // egg, because NextEgg raises it only 1.2 seconds later.
            sprite(e.find(cc::numbered("egg", EggCount))).setEnabled(false);
            animator(e.find(cc::numbered("BrokenEgg", EggCount))).setEnabled(true);
            animator(e.find(cc::numbered("EggBowllayer", EggCount))).setEnabled(true);
            self->invoke("NextEgg", 1.2);
        });
        takeIn(other);
    } else if (name == "Molasses Bottle") {
        log("Molasis In");
        destroyCurrentHint();
        sprite(find("IngInd13")).setEnabled(false);
        jumpIn(other, 0.64f, -1.17f).onComplete([&e, self] {
            cc::GameObject& bottle = e.find("Molasses Bottle");
            animator(bottle).setEnabled(true);
            animator(e.find("Molasses-bowl-Layer")).setEnabled(true);
            sprite(bottle.child(0)).sortingOrder = 13;
            sprite(bottle.child(1)).sortingOrder = 11;
            self->invoke("NextIngAdding", 2.7);
        });
        takeIn(other);
    } else if (name == "WaterJug") {
        log("Water Jug In");
        sprite(other).sortingOrder = 8;
        destroyCurrentHint();
        sprite(find("IngInd14")).setEnabled(false);
        jumpIn(other, 0.64f, -1.08f).onComplete([&e, self] {
            animator(e.find("WaterJug")).setEnabled(true);
            animator(e.find("water-layer-bowl")).setEnabled(true);
            self->invoke("NextIngAdding", 2.7);
        });
        takeIn(other);
    } else if (name == "machine-beater") {
        log("Beater In");
        destroyCurrentHint();
        sprite(other).sortingOrder = 9;
        sprite(find("mixer")).sortingOrder = 9;
        sprite(find("IngInd15")).setEnabled(false);
        e.tweens().rotate(other, 1, 0.5f).ease(cc::Ease::Linear);
        jumpIn(other, 0.07f, -1.32f).onComplete([&e, self] {
            cc::GameObject& beater = e.find("machine-beater");
            e.tweens().move(beater, {0.07f, -1.92f, 0}, 0.1f).ease(cc::Ease::Linear);
            animator(beater).setEnabled(true);
            // The water's animator is stopped before the tween takes over its scale. The layer is
            // gone 1.5 seconds after landing (1 of delay, 0.5 of shrinking), well before
            // EndMixture2 at 4 seconds.
            cc::GameObject& water = e.find("water-layer-bowl");
            animator(water).setEnabled(false);
            e.tweens().scale(water, {0, 0, 1}, 0.5f).delay(1).ease(cc::Ease::Linear);
            cc::Animator& dough = animator(e.find("Mixture Dough"));
            dough.setBool("MixingBool", true);
            dough.setEnabled(true);
            self->invoke("EndMixture2", 4);
        });
        takeIn(other);
    } else if (name == "MIxtureBowl 1") {
        log("MixtureCombine In");
        sprite(find("IngInd18")).setEnabled(false);
        jumpIn(other, -1.57f, -1.47f).onComplete([&e, self] {
            animator(e.find("MIxtureBowl 1")).setEnabled(true);
            animator(e.find("1stMixtureLayer")).setEnabled(true);
            self->invoke("NextIngAdding", 2.7);
        });
        takeIn(other);
    } else if (name == "Spatula" && !Kitchen::SpatulaMIxing) {
        // The spatula is taken in once, while SpatulaMIxing is false. After that its own name is
        // ignored and "Spatula Collider" is what counts.
        log("Woden spatula  In");
        sprite(other).sortingOrder = 12;
        e.tweens().rotate(other, 13.32f, 0.5f).ease(cc::Ease::Linear);
        jumpIn(other, -0.14f, -1.62f).onComplete([&e, self] {
            sprite(e.find("IngInd19")).setEnabled(false);
            auto& shadow = sprite(e.find("ShadowSpatula"));
            shadow.setEnabled(true);
            shadow.sortingOrder = 8;
            // From here on foldingPass can run, and a tap on the fridge takes the MainBowl2 branch
            // of tapFridge.
            Kitchen::SpatulaMIxing = true;
            Kitchen::DragCount = 0;
            // takeIn has removed the spatula's drag, so it needs a new one before it can be moved
            // for the folding.
            self->invoke("AddSpatulaDrag", 1.5);
        });
        takeIn(other);
    } else if (name == "Spatula Collider" && Kitchen::SpatulaMIxing) {
        foldingPass();
    }
}

void S1_MixtureCollider::whiskingPass(cc::GameObject& bitterCollider) {
    log("Detect Bitter");
    sprite(find("ShadowBitter")).setEnabled(false);
    animator(find("MixtureLayer")).setBool("MixingBool", true);
    // Wait switches MixingBool off again 1.5 seconds later; as a routine it does not hold up this
    // call.
    startRoutine(Wait(1.5f), "Wait");

    // The alpha of this object's own sprite is the pass counter, so the mixture grows more opaque
    // as it is whisked. The pass that reaches 1 still returns here; the one after it runs the
    // finish below.
    cc::Color& mixture = sprite(object()).color;
    if (mixture.a < 1) {
        mixture.a += kWhiskStep;
        return;
    }
    cc::Engine& e = engine();
    controller(e).CheerSound();
    cc::playSound(core(), "DropSound3");
    cc::GameObject& whisk = find("Bitter");
    whisk.component<cc::AudioSource>().stop();
    sprite(find("ShadowBitter")).setEnabled(false);
    log("Mixture Complete");
    cc::GameObject& layer = find("MixtureLayer");
    animator(layer).setEnabled(false);
    e.tweens().scale(layer, {1, 1.02f, 0}, 0.5f).ease(cc::Ease::Linear);
    sprite(find("cut")).setEnabled(false);
    // Ingredients 1 to 8 shrink once the whisk lies aside. Each completion enables the same
    // MainBowlInd, which repeats without effect. It shows 1.15 seconds after the last pass: 0.3
    // for the move, 0.5 of delay and 0.35 of shrinking.
    e.tweens().move(whisk, {3.17f, -2.83f, 0}, 0.3f).ease(cc::Ease::Linear).onComplete([&e] {
        Kitchen& kitchen = Kitchen::current();
        for (int n = 1; n <= 8; ++n)
            e.tweens()
                .scale(kitchen.ingredient(n), {0, 0, 0}, 0.35f)
                .delay(0.5f)
                .ease(cc::Ease::Linear)
                .onComplete([&e] { sprite(e.find("MainBowlInd")).setEnabled(true); });
    });
    find("MainBowl").add<S1_IngDrag>();
    // With the whisk's drag and both box colliders gone, no further pass comes in to run this
    // finish a second time.
    whisk.remove<S1_IngDrag>();
    whisk.remove<cc::BoxCollider2D>();
    bitterCollider.remove<cc::BoxCollider2D>();
}

// Same scheme as whiskingPass, but the counter is the alpha of the Mixture object, the limit is
// kFoldDone, and MixingBool is reset through invoke.
void S1_MixtureCollider::foldingPass() {
    log("Spatula Detect");
    sprite(find("ShadowSpatula")).setEnabled(false);
    cc::GameObject& mixture = find("Mixture");
    animator(mixture).setBool("MixingBool", true);
    invoke("MixingBool", 2.7);

    cc::Color& colour = sprite(mixture).color;
    if (colour.a < kFoldDone) {
        colour.a += kFoldStep;
        return;
    }
    cc::Engine& e = engine();
    cc::GameObject& spatula = find("Spatula");
    spatula.component<cc::AudioSource>().stop();
    controller(e).CheerSound();
    cc::playSound(core(), "DropSound3");
    sprite(find("ShadowSpatula")).setEnabled(false);
    log("Mixture Complete");
    animator(mixture).setEnabled(false);
    e.tweens().scale(mixture, {1.15f, 1.15f, 0}, 0.5f).ease(cc::Ease::Linear);
    e.tweens().rotate(spatula, -77.62f, 0.5f).delay(0.7f).ease(cc::Ease::Linear);
    // The move runs from 0.5 to 1.0 seconds and the rotation from 0.7 to 1.2, so the ingredients'
    // shrinking is timed from the end of the move, not of the rotation.
    e.tweens()
        .move(spatula, {2.47f, -2.55f, 0}, 0.5f)
        .delay(0.5f)
        .ease(cc::Ease::Linear)
        .onComplete([&e] {
            Kitchen& kitchen = Kitchen::current();
            for (int n = 18; n <= 19; ++n)
                e.tweens()
                    .scale(kitchen.ingredient(n), {0, 0, 0}, 0.35f)
                    .delay(0.5f)
                    .ease(cc::Ease::Linear)
                    .onComplete([&e] {
                        // Runs once for each of the two ingredients, so AddEffect plays twice and
                        // moves the cheer on by two. DoorBtn1 is the fridge, the next thing to
                        // tap.
                        sprite(e.find("FridgeInd")).setEnabled(true);
                        e.find("DoorBtn1").component<cc::Collider>().setEnabled(true);
                        controller(e).AddEffect();
                    });
        });
    mixture.remove<cc::BoxCollider2D>();
    spatula.remove<S1_IngDrag>();
    spatula.remove<cc::BoxCollider2D>();
}

void S1_MixtureCollider::NextIngAdding() {
    Kitchen& kitchen = controller(engine());
    kitchen.AddMainDrag();
    kitchen.AddEffect();
}

// Called after each egg. The first time it hands egg2 its drag directly, leaving DragCount at 12.
// The second time it frees the molasses cap instead of calling AddMainDrag, which then waits for
// the tap on the cap in the controller's update().
void S1_MixtureCollider::NextEgg() {
    controller(engine()).AddEffect();
    if (EggCount == 1) {
        find("egg2").add<S1_IngDrag>();
        cc::GameObject& hint = find("IngInd12");
        sprite(hint).setEnabled(true);
        // The same hint, on the egg that is left.
        animator(hint).play("Egg2");
        EggCount = 2;
    } else {
        find("cap").component<cc::Collider>().setEnabled(true);
        sprite(find("MolasisCap Ind")).setEnabled(true);
        Kitchen::MolasisCap = true;
    }
}

void S1_MixtureCollider::EndMixture2() {
    cc::GameObject& bowl = find("MainBowl2");
    // The children are picked by position, so reordering them under MainBowl2 changes what gets
    // hidden.
    for (int k = 3; k <= 6; ++k) sprite(bowl.child(k)).setEnabled(false);
    Kitchen& kitchen = Kitchen::current();
    // These are gone after 1.85 seconds (1.5 of delay, 0.35 of shrinking), just before
    // CallingFinal ends the stage at 2.
    for (int n = 10; n <= 17; ++n)
        engine()
            .tweens()
            .scale(kitchen.ingredient(n), {0, 0, 0}, 0.35f)
            .delay(1.5f)
            .ease(cc::Ease::Linear);
    kitchen.ingredient(9).setActive(false);
    sprite(find("PickObj17")).setEnabled(true);
    controller(engine()).CheerSound();
    cc::playSound(core(), "DropSound3");
    invoke("CallingFinal", 2);
}

void S1_MixtureCollider::CallingFinal() {
    Kitchen::current().SceenEnd();
}

// Undoes the flag that foldingPass sets, 2.7 seconds after the pass.
void S1_MixtureCollider::MixingBool() {
    animator(find("Mixture")).setBool("MixingBool", false);
}

void S1_MixtureCollider::AddSpatulaDrag() {
    find("Spatula").add<S1_IngDrag>();
}

cc::Routine S1_MixtureCollider::Wait(float seconds) {
    co_await cc::seconds(seconds);
    animator(find("MixtureLayer")).setBool("MixingBool", false);
}

// The strings this file hands to invoke are the names listed here, so a renamed operation has to
// change in both places.
void S1_MixtureCollider::reflect(cc::Reflect<S1_MixtureCollider>& r) {
    r.staticField("EggCount", &S1_MixtureCollider::EggCount)
        .operation("NextIngAdding", &S1_MixtureCollider::NextIngAdding)
        .operation("NextEgg", &S1_MixtureCollider::NextEgg)
        .operation("EndMixture2", &S1_MixtureCollider::EndMixture2)
        .operation("CallingFinal", &S1_MixtureCollider::CallingFinal)
        .operation("MixingBool", &S1_MixtureCollider::MixingBool)
        .operation("AddSpatulaDrag", &S1_MixtureCollider::AddSpatulaDrag);
}

}  // namespace game
