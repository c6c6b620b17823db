/*
 * Supplies the kitchen tests with a scene built in code and with helpers to read it back. The
 * constructor creates what the controller needs in any case, a test adds the objects of its step,
 * and kitchen() then adds and starts the controller. Fields that must be set before that start go
 * through beforeStart(), which has to be called first.
 */
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/core/Names.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/anim/AnimationLibrary.hpp"
#include "platform/render/anim/Animator.hpp"
#include "platform/render/ui/Image.hpp"
#include "stages/kitchen/S1_IngDrag.hpp"
#include "stages/kitchen/S1_MixtureCollider.hpp"
#include "stages/kitchen/_1KitchenSceen.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace kitchenTest {

// A kitchen cut down to what a case needs, built in code: the controller's
// sounds, sparkles and doors always, the rest by the case.
class MiniKitchen : public frameTest::GameEngine {
public:
    // The two animation controllers come first, because the doors and the later helpers refer to
    // them by name.
    MiniKitchen() {
        engine.graph().create("Main Camera").add<cc::Camera>();
        controllerOf("door", R"({"defaultState": "Shut", "parameters": {"IsOpen": false},
            "states": [{"name": "Shut"}, {"name": "Open"}],
            "transitions": [{"from": "Shut", "to": "Open", "when": {"IsOpen": true}},
                            {"from": "Open", "to": "Shut", "when": {"IsOpen": false}}]})");
        // One set of states shared by the spoon, the hints, the eggs and the bowl. A clip that a
        // new case expects must be added here.
        controllerOf("states", R"({"defaultState": "Idle", "parameters": {"MixingBool": false},
            "states": [{"name": "Idle"}, {"name": "SpoonAnim1"}, {"name": "SpoonAnim2"},
                       {"name": "Ind2Anim2"}, {"name": "Egg2"}]})");
        for (const char* s :
             {"Doors Btn Sound", "DragSound1", "DragSound2", "DropSound1", "DropSound2",
              "DropSound3", "Upsound", "TryAgain", "YourRBest", "TaskSound"})
            sound(s);
        for (int n = 1; n <= 12; ++n) sound(cc::numbered("Cheer", n));
        for (const char* p : {"show1", "Show2", "Show3"})
            engine.graph().create(p).add<cc::ParticleEffect>();
        // The fridge and five cupboards in a row, at the depth of the door taps.
        for (int d = 1; d <= 6; ++d) {
            // Six doors from x = -4.5 to x = 8 in steps of 2.5, with boxes 2 wide, so they never
            // overlap.
            cc::GameObject& door = thing(cc::numbered("DoorBtn", d), {-7.0f + 2.5f * d, 3, -5});
            door.add<cc::BoxCollider2D>().size = {2, 2};
            animated(door, "door");
        }
        animated(engine.graph().create("NextSceenBtn"), "states").setEnabled(false);
        for (const char* bar : {"Bar", "Bar2", "Bar3"}) engine.graph().create(bar);
    }

    // Adds the controller with the variant's flag; its start runs at once.
    game::_1KitchenSceen& kitchen(int variant) {
        cc::GameObject& o = engine.graph().create("KitchenScene1");
        // Kept off while the fields are filled, since switching the object on runs the
        // controller's start.
        o.setActive(false);
        auto& k = o.add<game::_1KitchenSceen>();
        k.FrezerDoor = {{"fridge_open"}, {"fridge_closed"}};
        k.Bar = engine.find("Bar");
        k.Bar2 = engine.find("Bar2");
        k.Bar3 = engine.find("Bar3");
        k.Cooking1 = variant == 1;
        k.Cooking2 = variant == 2;
        k.Cooking3 = variant == 3;
        // Cases fill these lists by index, so the slots must exist beforehand. Slots left alone
        // stay empty; the first list takes indices 0 to 19, the others 0 to 8.
        k.MainIngridients.resize(20);
        k.MainIngridients2nd.resize(9);
        k.BowlIng_Layer.resize(9);
        k.MainIngJumpPos.resize(9);
        // Comes after the flags and sizes, so a case can overwrite any of them, and before the
        // start that reads them.
        if (m_beforeStart) m_beforeStart(k);
        o.setActive(true);
        return k;
    }
    // Keeps one function only: a second call replaces the first, and a call after kitchen() has no
    // effect on that controller.
    void beforeStart(std::function<void(game::_1KitchenSceen&)> f) { m_beforeStart = std::move(f); }

    // A hint "IngInd" + n, hidden until its step.
    void hint(int n) {
        // Both the picture and the animator are off, so a step has to switch the hint on before it
        // can be seen moving.
        animated(thing(cc::numbered("IngInd", n), {0, 4.5f}, false), "states").setEnabled(false);
    }
    // Fetch item n at `at` with its spot on the table and its tick.
    cc::GameObject& fetchItem(int n, cc::Vec3 at, cc::Vec3 spot) {
        cc::GameObject& item = thing(cc::numbered("PickObj", n), at);
        item.add<cc::BoxCollider2D>().size = {1.6f, 1.6f};
        // The spot is hidden and the tick disabled, so a case can tell when the step shows them.
        thing(cc::numbered("Shadow", n), spot, false);
        engine.graph().create(cc::numbered("tick", n)).add<cc::Image>().setEnabled(false);
        return item;
    }
    // The bowl's trigger with the body that lets it report what comes in.
    cc::GameObject& bowl(const std::string& name, cc::Vec3 at, float alpha) {
        cc::GameObject& b = thing(name, at);
        // The alpha is set before the collider script is added, so the script meets the bowl as
        // visible or invisible as the case wants it.
        b.component<cc::SpriteRenderer>().color.a = alpha;
        auto& trigger = b.add<cc::BoxCollider2D>();
        trigger.size = {1, 1};
        trigger.isTrigger = true;
        b.add<cc::Rigidbody2D>();
        animated(b, "states");
        // Added last, when picture, trigger, body and animator are in place. The object is active,
        // so the script starts at once and sets EggCount to 1.
        b.add<game::S1_MixtureCollider>();
        return b;
    }

    [[nodiscard]] int plays(const std::string& clip) {
        return engine.audio().silent()->playCount(clip);
    }
    [[nodiscard]] bool logged(const std::string& line) {
        // The whole line has to match: "IN" does not find "IN Bowl of 1".
        for (const auto& l : engine.log().lines())
            if (l.text == line) return true;
        return false;
    }
    [[nodiscard]] int count(const std::string& line) {
        int n = 0;
        // The comparison adds 1 for a matching line and 0 for any other.
        for (const auto& l : engine.log().lines()) n += l.text == line;
        return n;
    }
    [[nodiscard]] bool colliderOn(const std::string& name) {
        return engine.find(name).component<cc::BoxCollider2D>().enabled();
    }
    [[nodiscard]] bool isOpen(int door) {
        return engine.find(cc::numbered("DoorBtn", door))
            .component<cc::Animator>()
            .getBool("IsOpen");
    }

private:
    // Empty unless a case sets it, which is why kitchen() tests it before the call.
    std::function<void(game::_1KitchenSceen&)> m_beforeStart;
};

}  // namespace kitchenTest
