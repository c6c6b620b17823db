#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Lifecycle.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneGraph.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Timeline.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace cc {

class App;
class Audio;
class Input;
class LegacyTweens;
class Physics;
class RenderModel;
class SceneManager;
class Tweens;
class WebClient;

// The engine: owns the scene graph and every subsystem, and runs one frame
// at a time in a fixed order (see step()).
class Engine {
public:
    // `registerTypes` adds the game's component types to the registry.
    explicit Engine(const std::function<void(TypeRegistry&)>& registerTypes = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] Log& log() { return m_log; }
    [[nodiscard]] TypeRegistry& types() { return m_types; }
    [[nodiscard]] SceneGraph& graph() { return m_graph; }
    [[nodiscard]] Lifecycle& lifecycle() { return m_lifecycle; }
    [[nodiscard]] Timeline& timeline() { return m_timeline; }
    [[nodiscard]] SceneManager& scenes() { return *m_scenes; }
    [[nodiscard]] Tweens& tweens() { return *m_tweens; }
    [[nodiscard]] LegacyTweens& legacyTweens() { return *m_legacyTweens; }
    [[nodiscard]] Physics& physics() { return *m_physics; }
    [[nodiscard]] RenderModel& render() { return *m_render; }
    [[nodiscard]] Audio& audio() { return *m_audio; }
    [[nodiscard]] App& app() { return *m_app; }
    [[nodiscard]] WebClient& web() { return *m_web; }
    [[nodiscard]] Input& input();

    // The frame time in seconds.
    [[nodiscard]] float deltaTime() const;
    [[nodiscard]] std::uint64_t frameCount() const { return m_frameCount; }

    // One frame: finished web requests; trigger contacts; pointer events (UI first); per-frame
    // updates; due delayed calls and routine steps; tweens; animators;
    // drawing and the overlay; pending destroys; a requested scene load.
    void step(Ticks frameTicks = kTicksPerFrame60);
    // Frames of 1/60 s until that much game time has passed.
    void run(double seconds);

    // Finds an active object by exact name; throws MissingObject.
    [[nodiscard]] GameObject& find(std::string_view name);

    // Calls f, catching what game code throws: the operation stops there and
    // one error line names it. Returns whether f ran to its end.
    template <class F>
    bool guard(const Component* component, std::string_view operation, F&& f) noexcept;
    template <class F>
    bool guard(std::string_view operation, F&& f) noexcept {
        return guard(nullptr, operation, std::forward<F>(f));
    }
    void reportFailure(const Component* component, std::string_view operation,
                       std::exception_ptr error) noexcept;

    // Views above the UI (a full-screen ad) that may take the pointer before
    // anything else sees it: a taker returns true while it owns the pointer.
    int addPointerTaker(std::function<bool()> taker);
    void removePointerTaker(int id);

private:
    void collectStarted();
    void runUpdates();
    void drawOverlay();

    Log m_log;
    TypeRegistry m_types;
    SceneGraph m_graph;
    Lifecycle m_lifecycle;
    Timeline m_timeline;
    std::unique_ptr<SceneManager> m_scenes;
    std::unique_ptr<Tweens> m_tweens;
    std::unique_ptr<LegacyTweens> m_legacyTweens;
    std::unique_ptr<Physics> m_physics;
    std::unique_ptr<RenderModel> m_render;
    std::unique_ptr<Audio> m_audio;
    std::unique_ptr<App> m_app;
    std::unique_ptr<WebClient> m_web;
    std::vector<std::pair<int, std::function<bool()>>> m_pointerTakers;
    int m_nextPointerTaker = 0;
    std::vector<Component*> m_walk;  // reused every frame: no allocation in steady state
    std::uint64_t m_frameCount = 0;
};

template <class F>
bool Engine::guard(const Component* component, std::string_view operation, F&& f) noexcept {
    try {
        f();
        return true;
    } catch (...) {
        reportFailure(component, operation, std::current_exception());
        return false;
    }
}

}  // namespace cc
