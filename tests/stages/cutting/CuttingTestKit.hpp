#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SilentAudioBackend.hpp"
#include "platform/core/Names.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/anim/AnimationLibrary.hpp"
#include "platform/render/anim/Animator.hpp"
#include "platform/render/ui/Image.hpp"
#include "stages/cutting/S2_CuttingSceen.hpp"
#include "stages/cutting/S2_ObjectsDrag.hpp"
#include "tests/frame/FrameTestKit.hpp"

namespace cuttingTest {

using Stage = game::S2_CuttingSceen;
using Drag = game::S2_ObjectsDrag;

// A cutting scene cut down to what a case needs, built in code: what the
// controller touches on every tap and step (doors, oven, hand, sounds,
// sparkles), the rest by the case.
class MiniCutting : public frameTest::GameEngine {
public:
    MiniCutting() {
        engine.graph().create("Main Camera").add<cc::Camera>();
        controllerOf("door", R"({"defaultState": "Shut", "parameters": {"IsOpen": false},
            "states": [{"name": "Shut"}, {"name": "Open"}],
            "transitions": [{"from": "Shut", "to": "Open", "when": {"IsOpen": true}},
                            {"from": "Open", "to": "Shut", "when": {"IsOpen": false}}]})");
        controllerOf("states", R"({"defaultState": "Idle", "states": [{"name": "Idle"},
            {"name": "HandAnim"}, {"name": "HandAnim1"}, {"name": "HandAnim2"},
            {"name": "HandAnim3"}, {"name": "HandAnim4"}, {"name": "HandAnim5"},
            {"name": "HandAnim6"}, {"name": "HandAnim8"}, {"name": "Flour Pour Anim2"},
            {"name": "DoorOven Close"}]})");
        for (const char* s :
             {"Doors Btn Sound", "DragSound1", "DropSound1", "DropSound2", "DropSound3",
              "DropSound4", "Upsound", "TryAgain", "Oven", "YourRBest", "TaskSound"})
            sound(s);
        for (int n = 1; n <= 12; ++n) sound(cc::numbered("Cheer", n));
        for (const char* p : {"show1", "Show2", "Show3", "show4", "Show5", "endtask"})
            engine.graph().create(p).add<cc::ParticleEffect>();
        animated(thing("HandIndication", {0, 4.5f}), "states");

        // The fridge and the drawer at the depth of their taps; the oven door at 0.
        flatCollider(thing("Fridge Front", {-6, 3, -5}), {2, 2});
        animated(flatCollider(thing("Drawer", {-3, 3, -5}), {2, 2}), "door");
        cc::GameObject& door = flatCollider(thing("door_Oven", {6, 3}), {2, 2});
        door.component<cc::BoxCollider2D>().setEnabled(false);
        animated(door, "states").setEnabled(false);
        thing("OvenDoorInd", {6, 3}, false);
        cc::GameObject& tray = deepCollider(thing("tray", {5, -4}), {2, 1.5f});
        animated(tray, "states").setEnabled(false);
        thing("TrayShadow", {6, 1});
        thing("light", {6, 3.5f});
        animated(engine.graph().create("NextSceenBtn"), "states").setEnabled(false);
        m_bar = &engine.graph().create("Bar");
        m_pieces = &engine.graph().create("DoughCutPieces");
        m_pieces->setActive(false);
    }

    // Adds the controller; its start runs at once.
    Stage& stage() {
        cc::GameObject& o = engine.graph().create("Cutting Sceen");
        o.setActive(false);
        auto& s = o.add<Stage>();
        s.FridgeOpen = {"fridge_open"};
        s.FridgeClosed = {"fridge_closed"};
        s.Bar = *m_bar;
        s.DoughCutPieces = *m_pieces;
        o.setActive(true);
        return s;
    }

    cc::GameObject& flatCollider(cc::GameObject& o, cc::Vec2 size) {
        o.add<cc::BoxCollider2D>().size = size;
        return o;
    }
    cc::GameObject& deepCollider(cc::GameObject& o, cc::Vec2 size) {
        o.add<cc::BoxCollider>().size = {size.x, size.y, 2};
        return o;
    }

    // Presses the object where it stands, then carries it so that it stands
    // exactly at `at`: the pointer rests at the world origin and the offset
    // is the whole position, so no screen conversion rounds it.
    void grab(const std::string& name) {
        press(engine.find(name).position());
        carry(name, engine.find(name).position());
    }
    void carry(const std::string& name, cc::Vec3 at) {
        Drag* drag = engine.find(name).get<Drag>();
        ASSERT_NE(drag, nullptr) << name << " has no drag";
        drag->offset = at;
        moveTo({0, 0, 0});
        ASSERT_EQ(engine.pointer().worldPoint(), cc::Vec3(0, 0, 0));
    }
    // One more drag event where the object stands.
    void hold() { frames(1); }

    [[nodiscard]] int plays(const std::string& clip) {
        return engine.audio().silent()->playCount(clip);
    }
    [[nodiscard]] bool logged(const std::string& line) { return engine.log().count(line) > 0; }
    [[nodiscard]] int count(const std::string& line) {
        return static_cast<int>(engine.log().count(line));
    }
    [[nodiscard]] bool hasDrag(const std::string& name) {
        return engine.find(name).get<Drag>() != nullptr;
    }
    [[nodiscard]] cc::SpriteRenderer& sprite(const std::string& name) {
        return engine.find(name).component<cc::SpriteRenderer>();
    }
    [[nodiscard]] std::string hint() {
        cc::Animator& a = engine.find("HandIndication").component<cc::Animator>();
        return a.currentState();
    }
    [[nodiscard]] int errors() {
        int n = 0;
        for (const auto& l : engine.log().lines()) n += l.error;
        return n;
    }

    // Inactive until the knife has cut, as in the scene.
    [[nodiscard]] cc::GameObject& pieces() { return *m_pieces; }

private:
    cc::GameObject* m_bar = nullptr;
    cc::GameObject* m_pieces = nullptr;
};

}  // namespace cuttingTest
