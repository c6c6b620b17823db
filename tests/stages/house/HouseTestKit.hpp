/*
 * Builds the house stage in code, so that its tests need no scene file. The constructor lays out
 * the objects, house() then adds the controller and wires its fields, and the carry and place
 * helpers move things with the simulated pointer. The remaining helpers read state back by object
 * name, which makes the names the link between this scene, the stage code and the cases. A test
 * calls house() once, before it drags anything.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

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
#include "platform/render/ui/Button.hpp"
#include "platform/render/ui/Image.hpp"
#include "stages/house/S3_Collider.hpp"
#include "stages/house/S3_DragScript.hpp"
#include "stages/house/S3_MakingHouse.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace houseTest {

// The house stage reduced to unit squares well apart from each other, with
// every object the controller, the drag and the house pieces name. Positions
// are chosen so that no two draggable objects or targets overlap unless a
// case moves them.
class MiniHouse : public frameTest::GameEngine {
public:
    using House = game::S3_MakingHouse;

    // Controllers and sounds come before the objects that use them. Animators and colliders that a
    // step is meant to switch on start disabled here, so a case can tell that the step has done
    // it.
    MiniHouse() {
        engine.graph().create("Main Camera").add<cc::Camera>();
        controllerOf("door", R"({"defaultState": "Shut", "parameters": {"IsOpen": false},
            "states": [{"name": "Shut"}, {"name": "Open"}],
            "transitions": [{"from": "Shut", "to": "Open", "when": {"IsOpen": true}},
                            {"from": "Open", "to": "Shut", "when": {"IsOpen": false}}]})");
        // The string is left open after the default state. The loop appends S3 Hand Anim1 to S3
        // Hand Anim9 and the closing brackets follow in the call, which gives ten states with the
        // plain one as the resting state.
        std::string hand =
            R"({"defaultState": "S3 Hand Anim", "states": [{"name": "S3 Hand Anim"})";
        for (int n = 1; n <= 9; ++n)
            hand += R"(, {"name": "S3 Hand Anim)" + std::to_string(n) + "\"}";
        controllerOf("hand", (hand + "]}").c_str());
        controllerOf("states", R"({"defaultState": "Idle", "states": [{"name": "Idle"},
            {"name": "Icing Blade Anim2"}, {"name": "IcerTubeAnim1"}, {"name": "IcerTubeAnim2"}]})");

        for (const char* s : {"Doors Btn Sound", "DragSound1", "DropSound1", "DropSound2",
                              "DropSound3", "DropSound4", "Upsound", "TryAgain"})
            sound(s);
        for (int n = 1; n <= 12; ++n) sound(cc::numbered("Cheer", n));
        for (const char* p : {"Show1", "Show2", "Show3", "Show5"})
            engine.graph().create(p).add<cc::ParticleEffect>();
        animated(thing("HandIndication", {0, 4.5f}), "hand");

        // The freezer and four cupboards in a row along the top, at the depth of the door taps.
        for (int d = 1; d <= 5; ++d) {
            // The doors stand at x = -4.5, -2, 0.5, 3 and 5.5. With boxes 2 wide this leaves gaps
            // of 0.5, so a tap at a door's centre meets one door only.
            cc::GameObject& door = thing(cc::numbered("DoorBtn", d), {-7.0f + 2.5f * d, 3.5f, -5});
            door.add<cc::BoxCollider2D>().size = {2, 2};
            // Door 1 gets no animator, so isOpen() works for doors 2 to 5 only.
            if (d > 1) animated(door, "door");
        }
        for (const char* o : {"Bar1", "Bar2", "SpriteRoofIcing1", "SpriteRoofIcing2"})
            engine.graph().create(o);

        // Items on a shelf row, their spots on the table row below.
        for (int i = 1; i <= 5; ++i) {
            // Items 1 to 5 stand at x = -4, -2, 0, 2 and 4, each straight above its spot on the
            // table.
            cc::GameObject& item = thing(cc::numbered("Obj", i), {-6.0f + 2 * i, 1.5f});
            item.add<cc::BoxCollider2D>().size = {1, 1};
            // Obj4 and Obj5 belong to a later step and cannot be picked up until their colliders
            // are switched on.
            if (i > 3) item.component<cc::BoxCollider2D>().setEnabled(false);
            thing(cc::numbered("ShadowObj", i), {-6.0f + 2 * i, -0.5f}, false)
                .setLocalScale({1.2f, 1.2f, 1});
            engine.graph().create(cc::numbered("tick", i)).add<cc::Image>().setEnabled(false);
        }

        // The table's objects, switched on by their steps.
        cc::GameObject& bowl = thing("Cream Bowl", engine.find("ShadowObj1").position());
        thing("Bowl CreamLayer", bowl.position()).setParent(&bowl);
        animated(thing("Icing Blade", {-2, -0.5f}), "states").setEnabled(false);
        thing("Board", {0, -0.5f});
        animated(thing("IcerTube", {2, -0.5f}), "states").setEnabled(false);
        cc::GameObject& dish = thing("Candy Dish", {4, -0.5f});
        for (int j = 1; j <= 3; ++j) {
            cc::GameObject& candy = thing(cc::numbered("Candy", j), {3.0f + j, -2.5f});
            candy.setParent(&dish);
            candy.add<cc::BoxCollider2D>().setEnabled(false);
            thing(cc::numbered("CandyShadow", j), {-7.0f + 1.5f * j, -4.0f}, false);
        }
        // Switched off only after the whole table is built. From here on any() is the way to reach
        // them, which is why house() uses it.
        for (const char* o : {"Cream Bowl", "Icing Blade", "Board", "IcerTube", "Candy Dish"})
            engine.find(o).setActive(false);

        thing("BoardShadow", {-5, -2.5f}, false).setLocalScale({1.5f, 1.5f, 1});
        animated(thing("creamLayer", {-5, -2.5f}), "states").setEnabled(false);
        thing("TrayShadow", {5, -2.5f}, false);
        cc::GameObject& tray = thing("tray", {6.5f, 0});
        for (int n = 1; n <= 6; ++n) {
            // Pieces 1, 2 and 3 lie at x = 6.2, 6.6 and 5.8, and 4 to 6 repeat these, so pieces 1
            // and 4 lie on the same point. At a scale of 0.3 neighbours keep a gap of 0.1.
            cc::GameObject& piece = thing(cc::numbered("TrayPiece", n), {5.8f + 0.4f * (n % 3), 0});
            piece.setParent(&tray);
            piece.setLocalScale({0.3f, 0.3f, 1});
        }
        // The house: six places across the left half, in the group that holds all of it.
        cc::GameObject& group = engine.graph().create("House");
        cc::GameObject& house = engine.graph().create("House Pieces", &group);
        house.setPosition({-4.44f, -0.49f, 0});
        house.setLocalScale({0.7f, 0.7f, 1});
        for (int n = 1; n <= 6; ++n) {
            cc::GameObject& place = thing(cc::numbered("HousePiece", n), housePlace(n), false);
            place.setParent(&house);
            place.component<cc::SpriteRenderer>().color = kTint;
            // Each place has a trigger that starts disabled, and a body beside it so that the
            // trigger can report what enters.
            auto& trigger = place.add<cc::BoxCollider2D>();
            trigger.isTrigger = true;
            trigger.setEnabled(false);
            place.add<cc::Rigidbody2D>();
            place.add<game::S3_Collider>();
            thing(cc::numbered("pointer", n), housePlace(n) + cc::Vec3{0, 1, 0}, false);
        }
        for (int s = 1; s <= 2; ++s) {
            // Spot and icing of a roof side share one point: x = -2.5 for side 1 and x = -4 for
            // side 2.
            thing(cc::numbered("ShadowIcerTube", s), {-1.0f - 1.5f * s, 2.5f}, false);
            animated(thing(cc::numbered("RoofIcing", s), {-1.0f - 1.5f * s, 2.5f}), "states")
                .setEnabled(false);
        }
        thing("EndPOinting", {6, 4}, false);
        cc::GameObject& next = engine.graph().create("NextSceenBtn");
        next.add<cc::Image>();
        // Disabled, so that a case can see the last step enable it.
        next.add<cc::Button>().setEnabled(false);
    }

    // The colour of a place that is not filled yet. It differs from opaque white in every channel,
    // so a filled place cannot be mistaken for an open one.
    static constexpr cc::Color kTint{0.3f, 0.2f, 0.1f, 0.5f};

    // World position of house piece n's place.
    static cc::Vec3 housePlace(int n) {
        // Three columns in two rows. Place 5 gives (5 - 1) % 3 = 1, so x = -6.5 + 1.5 = -5, and as
        // 5 is above 3 it lies in the upper row at y = -1.2.
        return {-6.5f + 1.5f * ((n - 1) % 3), n <= 3 ? -3.0f : -1.2f, 0};
    }

    // Adds the controller; its start runs at once. Obj1 to Obj3 carry their drag from the start.
    House& house() {
        cc::GameObject& o = engine.graph().create("Making House");
        // The object stays off while the fields are filled, because switching it on runs the
        // controller's start, which must find them set.
        o.setActive(false);
        auto& h = o.add<House>();
        h.FrezerDoor = {{"freezer_open"}, {"freezer_closed"}};
        h.Bar1 = any("Bar1");
        h.Bar2 = any("Bar2");
        h.SpriteRoofIcing1 = any("SpriteRoofIcing1");
        h.SpriteRoofIcing2 = any("SpriteRoofIcing2");
        // Slot 0 is an empty reference so that the steps count from 1: the bowl is 1, the blade 2,
        // the board 3, the icing tube 4 and the candy dish 5.
        h.MainObj = {nullptr};
        for (const char* m : {"Cream Bowl", "Icing Blade", "Board", "IcerTube", "Candy Dish"})
            h.MainObj.emplace_back(any(m));
        o.setActive(true);
        for (int i = 1; i <= 3; ++i) engine.find(cc::numbered("Obj", i)).add<game::S3_DragScript>();
        return h;
    }

    // Carries the object from where it is to the point and holds it there.
    void carry(const std::string& name, cc::Vec3 to) {
        // The press goes to the object's centre, so the object must be switched on and lie on top
        // there. The pointer is still down afterwards, and the caller has to release it.
        press(engine.find(name).position());
        moveTo(to);
    }
    // Carries the object onto the named target and lets go.
    void place(const std::string& name, const std::string& target) {
        // The target's position is read before the press, so a target that moves during the carry
        // is not followed. What the landing does over time is left to the caller's frames.
        carry(name, engine.find(target).position());
        release();
    }

    [[nodiscard]] cc::GameObject& at(const std::string& name) { return engine.find(name); }
    // Also while it is switched off.
    [[nodiscard]] cc::GameObject& any(const std::string& name) {
        cc::GameObject* found = nullptr;
        engine.graph().forEachObject([&](cc::GameObject& o) {
            // Where several objects share a name, the first one visited wins.
            if (!found && o.name() == name) found = &o;
        });
        // Throws rather than returning null, so a misspelt name ends the case with that name in
        // the message.
        if (!found) throw cc::MissingObject("no object named " + name);
        return *found;
    }
    [[nodiscard]] cc::SpriteRenderer& spriteOf(const std::string& name) {
        return at(name).component<cc::SpriteRenderer>();
    }
    // Looks at the renderer's switch only, so a fully transparent or covered picture still counts
    // as shown.
    [[nodiscard]] bool shown(const std::string& name) { return spriteOf(name).enabled(); }
    // Carrying the drag component is what makes an object draggable. The stage takes it away when
    // a target accepts the object, so this also answers whether the object was taken.
    [[nodiscard]] bool draggable(const std::string& name) {
        return at(name).get<game::S3_DragScript>() != nullptr;
    }
    [[nodiscard]] bool colliderOn(const std::string& name) {
        return at(name).component<cc::BoxCollider2D>().enabled();
    }
    [[nodiscard]] bool isOpen(int door) {
        // Reads the parameter, not the state, so it tells what the door was told to do.
        return at(cc::numbered("DoorBtn", door)).component<cc::Animator>().getBool("IsOpen");
    }
    [[nodiscard]] std::string handState() {
        return at("HandIndication").component<cc::Animator>().currentState();
    }
    [[nodiscard]] int plays(const std::string& clip) {
        return engine.audio().silent()->playCount(clip);
    }
    [[nodiscard]] int count(const std::string& line) {
        return static_cast<int>(engine.log().count(line));
    }
};

}  // namespace houseTest
