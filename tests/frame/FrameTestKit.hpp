#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/GameManager.hpp"
#include "frame/_0MainScipt.hpp"
#include "game/GameTypes.hpp"
#include "platform/app/App.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/anim/AnimationLibrary.hpp"
#include "platform/render/anim/Animator.hpp"
#include "tests/game/FreshGameState.hpp"

namespace frameTest {

inline std::string fixture(const std::string& name) {
    return std::string(CC_SOURCE_DIR) + "/tests/frame/fixtures/" + name;
}

// An engine with the game's types, every process-wide value as a fresh
// process has it, and the pointer driven in world coordinates.
class GameEngine {
public:
    explicit GameEngine(
        const std::function<void(cc::TypeRegistry&)>& types = game::registerGameTypes)
        : engine(types) {
        engine.log().setEcho(false);
    }

    void useBuildList() { engine.scenes().loadBuildList(fixture("build.json")); }

    void press(cc::Vec3 world) {
        engine.input().pointerDown(engine.render().worldToScreen(world));
        engine.step(frameTicks);
    }
    void moveTo(cc::Vec3 world) {
        engine.input().pointerMove(engine.render().worldToScreen(world));
        engine.step(frameTicks);
    }
    void release() {
        engine.input().pointerUp();
        engine.step(frameTicks);
    }
    void tap(cc::Vec3 world) {
        press(world);
        release();
    }
    // Taps an element at its centre where this screen's layout puts it.
    void tapOnCanvas(const std::string& name) {
        engine.input().pointerDown(engine.render().screenPointOf(engine.find(name)));
        engine.step(frameTicks);
        release();
    }
    // Types `number` on the parent gate's pad, then presses its OK.
    void typeOnGate(int number) {
        for (const char digit : std::to_string(number)) tapOnCanvas(std::string("GateKey") + digit);
        tapOnCanvas("GateOk");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(frameTicks);
    }
    void seconds(double s) {
        frames(static_cast<int>(s * static_cast<double>(cc::kTicksPerSecond / frameTicks) + 0.5));
    }

    // What stage fixtures build their small scenes from.
    // An object with a sprite of no file, which is a unit square: drags
    // attached later fit their colliders to it.
    cc::GameObject& thing(const std::string& name, cc::Vec3 at, bool spriteEnabled = true,
                          cc::GameObject* parent = nullptr) {
        cc::GameObject& o = engine.graph().create(name, parent);
        o.setPosition(at);
        auto& sprite = o.add<cc::SpriteRenderer>();
        sprite.sprite = {"unit"};
        sprite.setEnabled(spriteEnabled);
        return o;
    }
    cc::Animator& animated(cc::GameObject& o, const char* controller) {
        auto& a = o.add<cc::Animator>();
        a.controller = controller;
        return a;
    }
    void sound(const std::string& name) {
        engine.graph().create(name).add<cc::AudioSource>().clip = name;
    }
    void controllerOf(const std::string& name, const char* json) {
        engine.render().animations().addController(
            name, std::make_shared<cc::AnimatorController>(
                      cc::parseController(nlohmann::json::parse(json))));
    }
    [[nodiscard]] const std::string& scene() { return engine.scenes().activeSceneName(); }

    game::test::FreshGameState freshState;
    cc::Engine engine;
    // The game time of each frame the kit steps.
    cc::Ticks frameTicks = cc::kTicksPerFrame60;
};

}  // namespace frameTest
