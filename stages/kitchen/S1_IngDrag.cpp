/*
 * Carries the kitchen stage's objects and decides what a press, move or release means from the
 * object's name and the static flags and DragCount of _1KitchenSceen. The pointer methods adjust
 * drawing order, hints and sounds; a move ends in takeIfAtPlace, which tries the possible places
 * in a fixed order. The steps here that take an object also remove this component, so work that
 * must wait for the landing sits in tween callbacks that hold the engine, not this, and report to
 * the controller. An object that is let go elsewhere is sent home by stagePointerUp, and
 * afterReturn settles its drawing order there.
 */
#include "stages/kitchen/S1_IngDrag.hpp"

#include <algorithm>
#include <string>

#include "frame/ObjectParts.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Names.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/anim/Animator.hpp"
#include "platform/tween/Tweens.hpp"
#include "stages/kitchen/S1_MixtureCollider.hpp"
#include "stages/kitchen/_1KitchenSceen.hpp"

namespace game {

namespace {

using Kitchen = _1KitchenSceen;

// The values are matched by position, so their order must follow the members of StageDragRules.
// The counter goes in by address: it is the same IngCount that placeOnTable reads after a
// placement.
const StageDragRules kKitchenRow{"PickObj",
                                 "Shadow",
                                 1,
                                 18,
                                 0.2f,
                                 0.3f,
                                 &Kitchen::IngCount,
                                 PlacedSorting::CounterPlusSix,
                                 "KitchenScene1",
                                 &cheerOf<Kitchen>,
                                 "show1",
                                 /*soundBeforeSorting=*/false};

constexpr cc::Vec3 kMainBowlPos{0.74f, 0.04f, 0};
constexpr cc::Vec3 kMainBowlPos2{2.723f, 0.393f, 0};
constexpr cc::Vec3 kWhiskInBowl{-0.23f, -1.83f, 0};
// How long a spoon let go near the powder takes to slide onto it.
constexpr float kSlideIn = 0.2f;
// The last placement of each fetch: the 9th, the 16th and the 18th item.
constexpr int kLastOfFetch1 = 9, kLastOfFetch2 = 16, kLastOfFetch3 = 18;

Kitchen& controller(cc::Engine& engine) {
    return engine.find("KitchenScene1").component<Kitchen>();
}

// Children get one order below their parent: raise(20) puts the object at 20 and asks for 19 for
// its children, which keeps them behind it.
void orderWithChildren(cc::GameObject& o, int order) {
    sprite(o).sortingOrder = order;
    cc::giveChildrenSortingOrder(o, order - 1);
}

void clampPosition(cc::GameObject& o, float minX, float maxX, float minY, float maxY) {
    const cc::Vec3 p = o.position();
    o.setPosition({std::clamp(p.x, minX, maxX), std::clamp(p.y, minY, maxY), p.z});
}

// Walks up the parents from the object itself, so an object counts as within itself. takeIfAtPlace
// uses this to keep a carried bowl from being offered to a trigger that lies inside it.
bool isWithin(const cc::GameObject& o, const cc::GameObject& ancestor) {
    for (const cc::GameObject* at = &o; at; at = at->parent())
        if (at == &ancestor) return true;
    return false;
}

// What happens once a released object is home again; the drag may be gone by then.
void afterReturn(cc::Engine& engine, const cc::ObjectRef& carried, const std::string& name) {
    if (name != "MainBowl" && name != "egg1" && name != "egg2") sprite(*carried).sortingOrder = 2;
    cc::GameObject* egg1 = engine.graph().find("egg1");
    cc::GameObject* egg2 = engine.graph().find("egg2");
    if (egg1 && egg2) {
        sprite(*egg1).sortingOrder = 4;
        sprite(*egg2).sortingOrder = 4;
    }
    cc::GameObject* o = carried.get();
    if (!o) return;
    // Overrides the orders set above: an object with children ends at 6 with its children at 5,
    // and the spoon ends at 7. An object without children keeps its 2, or the 4 if it is an egg
    // and both eggs are there.
    if (o->childCount() > 0 && name != "spoon" && name != "MainBowl") orderWithChildren(*o, 6);
    if (name == "spoon") sprite(*o).sortingOrder = 7;
}

}  // namespace

S1_IngDrag::S1_IngDrag() : StageDrag(kKitchenRow) {}

void S1_IngDrag::stageStart() {
    MainBowlPos = kMainBowlPos;
    MainBowlPos2 = kMainBowlPos2;
    // A bowl's place is drawn from when the bowl may go there until it is in.
    if (object().name() == "MainBowl") sprite(find("BowlSpot")).setEnabled(true);
    if (object().name() == "MainBowl2") sprite(find("FridgeSpot")).setEnabled(true);
}

void S1_IngDrag::hideHint(int step) {
    // A missing hint is normal: dropIntoBowl destroys the hint of its step, and this may still be
    // called for that step before the jump has landed.
    if (cc::GameObject* hint = engine().graph().find(cc::numbered("IngInd", step)))
        sprite(*hint).setEnabled(false);
}

void S1_IngDrag::raise(int order) {
    orderWithChildren(object(), order);
}

void S1_IngDrag::stagePointerDown() {
    const std::string& name = object().name();
    if (Kitchen::DragCount > 0 && name != "spoon") {
        hideHint(Kitchen::DragCount);
        raise(20);
    }
    // Must follow raise: while mixing, the whisk's own order is taken back from 20 to 9, between
    // the 8 of the bowl's back and the 10 of the bowl that stagePointerUp sets.
    if (name == "Bitter") {
        if (Kitchen::BitterMixingBowl) {
            sprite(find("ShadowBitter")).setEnabled(false);
            sprite(object()).sortingOrder = 9;
            object().component<cc::AudioSource>().play();
        } else {
            sprite(find("ShadowBitter")).setEnabled(true);
            sprite(object()).sortingOrder = 20;
        }
        sprite(find("BiterInd")).setEnabled(false);
        object().setRotation(10);
    }
    if (name == "MainBowl") sprite(find("MainBowlInd")).setEnabled(false);
    if (name == "MainBowl2") {
        log("IN bowl2");
        sprite(find("MainBowl2 Ind")).setEnabled(false);
    }
    if (name == "Spatula" && Kitchen::SpatulaMIxing) {
        object().component<cc::AudioSource>().play();
        sprite(find("ShadowSpatula")).setEnabled(false);
    }
}

void S1_IngDrag::stagePointerDrag() {
    const std::string& name = object().name();
    if (object().childCount() > 0 && name != "spoon" && name != "MainBowl" &&
        !Kitchen::BitterMixingBowl)
        raise(20);
    // Back 16, mixture 19, bowl 20: the mixture stays between the bowl's back and its front while
    // carried. stagePointerUp sets 8, 9 and 10, the same stacking lower down.
    if (name == "MainBowl") {
        sprite(object()).sortingOrder = 20;
        sprite(find("bowl-back")).sortingOrder = 16;
        sprite(find("MixtureLayer")).sortingOrder = 19;
    }
    const int step = Kitchen::DragCount;
    if (step >= 1 && step <= 6) hideHint(step);
    // Once in the bowl the whisk can only stir: a pointer that pulls it to x = 2 leaves it at
    // 0.64.
    if (name == "Bitter" && Kitchen::BitterMixingBowl)
        clampPosition(object(), -0.82f, 0.64f, -1.67f, -1.24f);
    if (Kitchen::DragCount > 9) hideHint(Kitchen::DragCount);
    if (name == "MainBowl2") sprite(find("MainBowl2 Ind")).setEnabled(false);
    if (name == "Spatula" && Kitchen::SpatulaMIxing) {
        sprite(object()).sortingOrder = 12;
        clampPosition(object(), -0.614f, 0.791f, -1.808f, -1.206f);
    }
    // Comes last because it may remove this component. As it runs on every move, an object can be
    // taken as soon as it is near enough, without a release.
    takeIfAtPlace();
}

// At most one of these takes the object, which ends its drag.
void S1_IngDrag::takeIfAtPlace() {
    placeOnTable();
    if (removed()) return;
    const std::string& name = object().name();
    const int step = Kitchen::DragCount;
    // SpoonUse switches the target. At step 4, say, an object 0.6 from MainBowl drops in while
    // SpoonUse is false; while it is true this test fails and the baking powder bowl is tried
    // instead.
    if (step >= 1 && step <= 6 && !Kitchen::SpoonUse && reaches(find("MainBowl"), 0.9f))
        dropIntoBowl(step);
    else if (name == "Bitter" && !Kitchen::BitterMixingBowl && reaches(find("MainBowl"), 0.8f))
        landWhisk();
    else if (Kitchen::SpoonUse && reaches(find("BakingPowder Bowl"), 0.5f))
        collectBakingPowder();
    else if (name == "MainBowl" && reaches(MainBowlPos, 0.5f))
        setBowlAside();
    else if (name == "MainBowl2" && reaches(MainBowlPos2, 0.5f))
        putBowlInFridge();
    else if (lettingGo())
        // Variants 2 and 3: the bowl's own trigger decides what it takes.
        if (cc::GameObject* bowl = mixingBowlTarget(); bowl && !isWithin(*bowl, object()))
            offerTo(*bowl);
}

cc::GameObject* S1_IngDrag::mixingBowlTarget() const {
    for (const char* name : {"Bowl2 Inside", "Mixture"})
        if (cc::GameObject* o = core().graph().find(name); o && o->get<S1_MixtureCollider>())
            return o;
    return nullptr;
}

// Has to agree with takeIfAtPlace, so a change to one needs the same change in the other. SpoonUse
// is asked before the step range, which sends the spoon to the powder first even in steps 1 to 6.
// The whisk and the spatula have no place while mixing, as they stir instead of being carried
// somewhere.
std::optional<cc::Vec3> S1_IngDrag::placeOf() const {
    if (std::optional<cc::Vec3> shadow = StageDrag::placeOf()) return shadow;
    const std::string& name = object().name();
    const int step = Kitchen::DragCount;
    if (name == "MainBowl") return MainBowlPos;
    if (name == "MainBowl2") return MainBowlPos2;
    if (Kitchen::SpoonUse) return positionOf("BakingPowder Bowl");
    if (name == "Bitter") return Kitchen::BitterMixingBowl ? std::nullopt : positionOf("MainBowl");
    if (name == "Spatula" && Kitchen::SpatulaMIxing) return std::nullopt;
    if (step >= 1 && step <= 6) return positionOf("MainBowl");
    if (const cc::GameObject* bowl = mixingBowlTarget()) return middleOf(*bowl);
    return std::nullopt;
}

std::vector<cc::Vec3> S1_IngDrag::otherOpenPlaces() const {
    std::vector<cc::Vec3> places = StageDrag::otherOpenPlaces();
    // The spoon goes to the baking powder first: the big bowl is not its place yet.
    if (Kitchen::SpoonUse)
        if (const cc::GameObject* bowl = core().graph().find("MainBowl"))
            places.push_back(bowl->position());
    return places;
}

void S1_IngDrag::stagePointerUp() {
    const std::string name = object().name();
    cc::Engine& e = engine();
    const cc::ObjectRef carried(object());
    e.tweens()
        .move(object(), StartPosition, 0.3f)
        .ease(cc::Ease::Linear)
        .onComplete([&e, carried, name] { afterReturn(e, carried, name); });

    // Undoes stagePointerDown: the current step's hint, the indicators and the resting orders come
    // back at once, while the object is still on its 0.3 s way home.
    if (Kitchen::DragCount > 0)
        if (cc::GameObject* hint = e.graph().find(cc::numbered("IngInd", Kitchen::DragCount)))
            sprite(*hint).setEnabled(true);
    if (name == "Bitter") {
        if (Kitchen::BitterMixingBowl) {
            sprite(find("ShadowBitter")).setEnabled(true);
            sprite(object()).sortingOrder = 7;
            object().component<cc::AudioSource>().stop();
        } else {
            object().setRotation(-74.3f);
            sprite(find("ShadowBitter")).setEnabled(false);
            sprite(object()).sortingOrder = 6;
        }
    }
    if (name == "MainBowl") {
        sprite(find("MainBowlInd")).setEnabled(true);
        sprite(object()).sortingOrder = 10;
        sprite(find("bowl-back")).sortingOrder = 8;
        sprite(find("MixtureLayer")).sortingOrder = 9;
    }
    if (name == "MainBowl2") {
        sprite(find("MainBowl2 Ind")).setEnabled(true);
        raise(11);
    }
    if (name == "Spatula" && Kitchen::SpatulaMIxing) {
        object().component<cc::AudioSource>().stop();
        sprite(find("ShadowSpatula")).setEnabled(true);
    }
}

void S1_IngDrag::placeOnTable() {
    std::optional<cc::TweenHandle> turn = placeOnShadow();
    if (!turn) return;
    // Decided now, at the increment: two placements close together still end the fetch once.
    const int placed = Kitchen::IngCount;
    // The fetches bring 9, 7 and 2 items: 9, then 16 - 9, then 18 - 16. A placement with another
    // count attaches no callback.
    if (placed != kLastOfFetch1 && placed != kLastOfFetch2 && placed != kLastOfFetch3) return;
    cc::Engine& e = engine();
    // placed is captured by value. If the callbacks compared IngCount instead, an 8th item still
    // turning when the 9th is placed would also read 9, and IngOnTable would run twice.
    turn->onComplete([&e, placed] {
        Kitchen& kitchen = controller(e);
        if (placed == kLastOfFetch1) kitchen.IngOnTable();
        if (placed == kLastOfFetch2) kitchen.IngOnTable2();
        if (placed == kLastOfFetch3) kitchen.IngOnTable3();
        kitchen.DoorClosed2();
    });
}

void S1_IngDrag::dropIntoBowl(int step) {
    removeSelfAndCollider();
    Kitchen::dragTime = true;
    find(cc::numbered("IngInd", step)).destroy();
    Kitchen& kitchen = Kitchen::current();
    const auto at = static_cast<std::size_t>(step);
    if (at >= kitchen.MainIngJumpPos.size())
        throw cc::MissingObject("MainIngJumpPos has no element " + std::to_string(step));
    cc::Engine& e = engine();
    e.tweens()
        .jump(object(), kitchen.MainIngJumpPos[at], 0.5f, 1, 0.35f)
        .ease(cc::Ease::Linear)
        .onComplete([&e] {
            // Read afresh when the jump lands, 0.35 s after the drop, so DragCount must not change
            // before IngridientAdd is called, or another ingredient's animators would start.
            const int d = Kitchen::DragCount;
            e.log().info("IN Bowl of " + std::to_string(d));
            Kitchen& k = Kitchen::current();
            k.ingredient(d).component<cc::Animator>().setEnabled(true);
            if (static_cast<std::size_t>(d) >= k.BowlIng_Layer.size())
                throw cc::MissingObject("BowlIng_Layer has no element " + std::to_string(d));
            k.BowlIng_Layer[static_cast<std::size_t>(d)]->component<cc::Animator>().setEnabled(
                true);
            controller(e).IngridientAdd();
        });
}

void S1_IngDrag::landWhisk() {
    cc::playSound(core(), "DropSound2");
    sprite(object()).sortingOrder = 9;
    sprite(find("ShadowBitter")).setEnabled(false);
    cc::Engine& e = engine();
    // A tween still running on the object, such as the trip home, would pull against the jump.
    // This has to stand before the jump, which it would otherwise cancel too.
    e.tweens().kill(object());
    e.tweens().jump(object(), kWhiskInBowl, 0.5f, 1, 0.4f).ease(cc::Ease::Linear).onComplete([&e] {
        e.find("BitterCollider").component<cc::BoxCollider2D>().setEnabled(true);
        // Set on landing, not at the drop: from here on presses and moves mean stirring, and
        // takeIfAtPlace no longer lands the whisk in MainBowl.
        Kitchen::BitterMixingBowl = true;
        controller(e).bitterMixingDrag();
    });
    removeSelfAndCollider();
}

void S1_IngDrag::collectBakingPowder() {
    // The scoop turns the spoon where it lies: let go short of the bowl, it
    // slides in first, or it would scoop from the table.
    if (lettingGo())
        engine()
            .tweens()
            .move(object(), find("BakingPowder Bowl").position(), kSlideIn)
            .ease(cc::Ease::Linear);
    cc::playSound(core(), "DropSound1");
    Kitchen::dragTime = true;
    const int d = Kitchen::DragCount;
    auto& spoon = Kitchen::current().ingredient(d).component<cc::Animator>();
    spoon.play("SpoonAnim1");
    spoon.setEnabled(true);
    // The hint changes its clip instead of being destroyed as in dropIntoBowl, because the spoon's
    // work is only half done: the big bowl comes next.
    find(cc::numbered("IngInd", d)).component<cc::Animator>().play("Ind2Anim2");
    // The spoon comes back onto this bowl after a miss, at the bowl's order: the
    // bowl, done with, must not take the presses meant for the spoon.
    if (auto* box = find("BakingPowder Bowl").get<cc::BoxCollider2D>()) box->setEnabled(false);
    controller(engine()).BakingPowderCollect();
    removeSelfAndCollider();
}

void S1_IngDrag::setBowlAside() {
    log("MixtureBowl Placed");
    cc::Engine& e = engine();
    controller(e).CheerSound();
    cc::playSound(core(), "DropSound2");
    cc::GameObject& bowl = find("MainBowl");
    // Shrink and jump both last 0.5 s and end together; only then does the spot go dark and
    // SecondMixture begin.
    e.tweens().scale(bowl, {0.45f, 0.45f, 0}, 0.5f).ease(cc::Ease::Linear);
    e.tweens().jump(bowl, MainBowlPos, 0.5f, 1, 0.5f).ease(cc::Ease::Linear).onComplete([&e] {
        sprite(e.find("BowlSpot")).setEnabled(false);
        controller(e).SecondMixture();
    });
    removeSelfAndCollider();
}

void S1_IngDrag::putBowlInFridge() {
    log("MixtureBowl2 Placed");
    cc::Engine& e = engine();
    controller(e).CheerSound();
    cc::playSound(core(), "DropSound2");
    cc::GameObject& bowl = find("MainBowl2");
    e.tweens().scale(bowl, {0.41f, 0.41f, 0}, 0.5f).ease(cc::Ease::Linear);
    e.tweens().jump(bowl, MainBowlPos2, 0.5f, 1, 0.5f).ease(cc::Ease::Linear).onComplete([&e] {
        sprite(e.find("FridgeSpot")).setEnabled(false);
        e.log().info("Point1");
        // 30 lies above the 20 given to a carried object, so the door is drawn over the bowl
        // before DoorClosed2 is called.
        sprite(e.find("DoorBtn1")).sortingOrder = 30;
        e.log().info("Point2");
        Kitchen& kitchen = controller(e);
        kitchen.DoorClosed2();
        kitchen.SceenEnd();
    });
    removeSelfAndCollider();
}

void S1_IngDrag::reflect(cc::Reflect<S1_IngDrag>& r) {
    reflectStageDrag(r);
    r.field("MainBowlPos", &S1_IngDrag::MainBowlPos)
        .field("MainBowlPos2", &S1_IngDrag::MainBowlPos2);
}

}  // namespace game
