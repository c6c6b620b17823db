/*
 * Builds the decoration stage as a small scene graph in code and gives tests short ways to drive
 * and read it. The constructor first registers the animator controllers and sounds, then creates
 * the named objects, with much of what the controller unlocks left switched off. `stage()` comes
 * afterwards, because it hands the finished objects to a new `S4_DecorSceen` and activates it.
 * From there a test presses, carries and waits, and reads results back through sprites, colliders,
 * animator states, the log and the play counts. The pop-up, the bar and the table pieces are held
 * as references, because they are not active all the time.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/App.hpp"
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
#include "stages/decor/S4_DecorCollider.hpp"
#include "stages/decor/S4_DecorDrag.hpp"
#include "stages/decor/S4_DecorSceen.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace decorTest {

// The decoration stage cut down to its named objects, built in code and laid
// out on a grid of quarter units, so that world points survive the trip
// through screen pixels exactly. Every piece is apart from every other
// unless a case moves it.
class MiniDecor : public frameTest::GameEngine {
public:
    // World positions of the two answer buttons of the pop-up. `answered()` taps `kNo`, so moving
    // a button means changing its constant, not the layout code.
    static constexpr cc::Vec3 kNo{-1, -1, 0}, kYes{1, -1, 0};
    static constexpr cc::Vec3 kTube{-6, -3, 0}, kTubeTarget{-3, 0, 0};

    MiniDecor() {
        engine.graph().create("Main Camera").add<cc::Camera>();
        // One parameter drives the door both ways: setting `IsOpen` leads from Shut to Open, and
        // clearing it leads back.
        controllerOf("door", R"({"defaultState": "Shut", "parameters": {"IsOpen": false},
            "states": [{"name": "Shut"}, {"name": "Open"}],
            "transitions": [{"from": "Shut", "to": "Open", "when": {"IsOpen": true}},
                            {"from": "Open", "to": "Shut", "when": {"IsOpen": false}}]})");
        // There are no transitions here, so the state that `hand()` reports changes only when a
        // state is played by name.
        controllerOf("hand", R"({"defaultState": "S4 Hand Anim", "states": [
            {"name": "S4 Hand Anim"}, {"name": "S4 Hand Anim1"}, {"name": "S4 Hand Anim2"},
            {"name": "S4 Hand Anim3"}, {"name": "S4 Hand Anim4"}, {"name": "S4 Hand Anim5"},
            {"name": "S4 Hand Anim6"}, {"name": "S4 Hand Anim7"}]})");
        // A single state is enough for objects whose animator is only checked for being enabled or
        // not.
        controllerOf("plays", R"({"defaultState": "Play", "states": [{"name": "Play"}]})");
        for (const char* s : {"Doors Btn Sound", "DragSound1", "DropSound2", "DropSound3",
                              "Upsound", "TryAgain", "YourRBest", "TaskSound"})
            sound(s);
        for (int n = 1; n <= 12; ++n) sound(cc::numbered("Cheer", n));
        for (const char* p : {"Show1", "Show2", "endtask", "task"})
            engine.graph().create(p).add<cc::ParticleEffect>();
        animated(engine.graph().create("HandIndication"), "hand");
        animated(engine.graph().create("Dialog Btns"), "plays").setEnabled(false);
        animated(engine.graph().create("Door"), "plays").setEnabled(false);

        // The fridge and four cupboards along the top, at the depth of the door taps.
        for (int d = 1; d <= 5; ++d) {
            // Doors stand 2.5 apart, from x = -4.5 for the first to 5.5 for the fifth. With
            // colliders 2 wide, half a unit stays free between neighbours, so a tap on one centre
            // cannot hit two doors.
            cc::GameObject& door = thing(cc::numbered("DoorBtn", d), {-7.0f + 2.5f * d, 4, -5});
            collider(door, {2, 1}).setEnabled(false);
            animated(door, "door");
        }

        // The answers are children of the inactive pop-up, so they cannot be hit before it is
        // shown.
        cc::GameObject& popUp = engine.graph().create("RateUsPOP");
        popUp.setActive(false);
        m_popUp = popUp;
        for (const auto& [name, at] : {std::pair{"NoBtn", kNo}, std::pair{"yesBtn", kYes}}) {
            cc::GameObject& answer = engine.graph().create(name, &popUp);
            answer.setPosition(at);
            collider(answer, {1.5f, 1.5f});
        }

        // The tube has its drag component from the start, switched off together with its collider.
        // Windows, table items, cones and sweets get none here, so `draggable()` stays false for
        // them until one is added.
        cc::GameObject& tube = thing("IcerTube", kTube);
        collider(tube, {1.5f, 1.5f}).setEnabled(false);
        tube.add<game::S4_DecorDrag>().setEnabled(false);
        animated(tube, "plays").setEnabled(false);
        target("ShadowIcerTube", kTubeTarget);

        cc::GameObject& windows = engine.graph().create("Windows");
        for (int n = 1; n <= 2; ++n) {
            cc::GameObject& w = thing(cc::numbered("Window", n), {-6.0f + 1.5f * n, -1});
            w.setParent(&windows);
            collider(w, {1, 1}).setEnabled(false);
            // The place has twice the scale of the window, so a window that takes over the size of
            // its place can be told from one that was merely moved there.
            target(cc::numbered("WindowShadow", n), {2.0f * n, 2.5f}).setLocalScale({2, 2, 1});
        }
        thing("ConeBox", {6, -4});
        m_bar = engine.graph().create("Bar1");
        for (int n = 1; n <= 5; ++n) {
            cc::GameObject& item = thing(cc::numbered("Obj", n), {-7.0f + 2.0f * n, 2.5f});
            // Deliberately not the order 2 that an item gets on its way back, so a test can tell a
            // changed order from one that was never touched.
            item.component<cc::SpriteRenderer>().sortingOrder = 7;
            collider(item, {1, 1}).setEnabled(false);
            target(cc::numbered("ShadowObj", n), {-7.0f + 2.0f * n, -2.5f});
            engine.graph().create(cc::numbered("tick", n)).add<cc::Image>().setEnabled(false);
            cc::GameObject& onTable = engine.graph().create(cc::numbered("OnTable", n));
            onTable.setActive(false);
            // Pushed in order, so table piece n sits at index n - 1.
            m_onTable.push_back(onTable);
        }
        cc::GameObject& cones = engine.graph().create("Cones");
        for (int n = 1; n <= 4; ++n) {
            // Cones get no collider here, unlike the other carried objects, so `draggable()` needs
            // both a collider and a drag component to be added first.
            thing(cc::numbered("cone", n), {-6.5f + n, -4.5f}).setParent(&cones);
            target(cc::numbered("ConeShadow", n), {1.0f + n, -1.5f}).setLocalScale({1.5f, 1.5f, 1});
        }
        for (int n = 1; n <= 4; ++n) {
            cc::GameObject& decoration = thing(cc::numbered("Sweet", n), {-6.5f + n, 1});
            // The tag matters: a collider with another tag that touches a spot is not accepted as
            // a decoration.
            decoration.setTag("Decorations");
            collider(decoration, {1, 1});
            cc::GameObject& spot = target(cc::numbered("DecorShadow", n), {1.5f * n, -3.5f});
            // Accepting a decoration raises this to 1, so the faint start value makes the change
            // visible to a test.
            spot.component<cc::SpriteRenderer>().color.a = 0.35f;
            auto& trigger = collider(spot, {1, 1});
            trigger.isTrigger = true;
            // The spot's trigger starts disabled, while the sweet's own collider is on. A test can
            // therefore see which spot has been opened for its decoration.
            trigger.setEnabled(false);
            spot.add<cc::Rigidbody2D>();
            spot.add<game::S4_DecorCollider>();
        }
    }

    // Adds the controller with its fields set; its start runs at once. The
    // store page opens directly, as the stage's own steps have it, unless
    // the parent gate is asked for.
    game::S4_DecorSceen& stage(bool parentGate = false) {
        cc::GameObject& o = engine.graph().create("DecoreSceen");
        // Inactive while the fields are filled in. Activating it last lets its start see the
        // complete set instead of empty lists and references.
        o.setActive(false);
        auto& s = o.add<game::S4_DecorSceen>();
        s.parentGate = parentGate;
        s.FrezerDoor = {{"fridge_open"}, {"fridge_closed"}};
        s.Bar1 = m_bar;
        s.RateUsPOP = m_popUp;
        // The empty first entries make both lists count from 1: `MainObj[1]` is OnTable1 and
        // `DecorObj[1]` is Sweet1.
        s.MainObj.emplace_back();
        s.DecorObj.emplace_back();
        s.MainObj.insert(s.MainObj.end(), m_onTable.begin(), m_onTable.end());
        for (int n = 1; n <= 4; ++n) s.DecorObj.push_back(engine.find(cc::numbered("Sweet", n)));
        o.setActive(true);
        return s;
    }
    game::S4_DecorSceen& controller() { return game::S4_DecorSceen::on(engine); }

    // Answers the pop-up; the hand's first hint comes a second later.
    void answered() {
        tap(kNo);
        seconds(1);
    }

    // A target: drawn only while its object is carried.
    cc::GameObject& target(const std::string& name, cc::Vec3 at) {
        cc::GameObject& o = thing(name, at);
        auto& sprite = o.component<cc::SpriteRenderer>();
        sprite.sortingOrder = 5;
        sprite.setEnabled(false);
        return o;
    }
    // Returns the new collider so that a caller can switch it off or make it a trigger in the same
    // step.
    static cc::BoxCollider2D& collider(cc::GameObject& o, cc::Vec2 size) {
        auto& c = o.add<cc::BoxCollider2D>();
        c.size = size;
        return c;
    }

    cc::GameObject& at(const std::string& name) { return engine.find(name); }
    // Found also while inactive.
    cc::GameObject& bar() { return *m_bar; }
    // Takes the number from the object's name, 1 to 5; any other number makes `vector::at` throw.
    cc::GameObject& onTable(int n) { return *m_onTable.at(n - 1); }
    [[nodiscard]] cc::Vec3 where(const std::string& name) { return at(name).position(); }
    [[nodiscard]] int plays(const std::string& clip) {
        return engine.audio().silent()->playCount(clip);
    }
    [[nodiscard]] std::size_t count(const std::string& line) { return engine.log().count(line); }
    [[nodiscard]] std::string hand() {
        return at("HandIndication").component<cc::Animator>().currentState();
    }
    // An object without a collider counts as off, so this can also be asked about cones before
    // they are unlocked.
    [[nodiscard]] bool colliderOn(const std::string& name) {
        const auto* c = at(name).get<cc::BoxCollider2D>();
        return c && c->enabled();
    }
    // Needs the component, its enabled flag and a live collider together. A placed object has lost
    // its drag component and therefore reads as false.
    [[nodiscard]] bool draggable(const std::string& name) {
        const auto* d = at(name).get<game::S4_DecorDrag>();
        return d && d->enabled() && colliderOn(name);
    }
    // Looks at the renderer's enabled flag only, not at the colour, so a faint spot can still
    // count as shown.
    [[nodiscard]] bool shown(const std::string& name) {
        return at(name).component<cc::SpriteRenderer>().enabled();
    }
    [[nodiscard]] int order(const std::string& name) {
        return at(name).component<cc::SpriteRenderer>().sortingOrder;
    }
    [[nodiscard]] std::size_t storePages() {
        return engine.app().recordingUrlOpener()->opened().size();
    }
    // Presses the object at its centre, carries it to the point and holds it there.
    void carry(const std::string& name, cc::Vec3 to) {
        // The pointer stays down afterwards; the test has to call `release()` to let go.
        press(where(name));
        moveTo(to);
    }

private:
    cc::ObjectRef m_popUp, m_bar;
    std::vector<cc::ObjectRef> m_onTable;
};

}  // namespace decorTest
