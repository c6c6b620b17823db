#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Core.hpp"
#include "platform/core/DataDirectory.hpp"
#include "platform/core/HierarchyList.hpp"
#include "platform/engine/PointerPath.hpp"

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

// The engine: the core and every subsystem above it, composed, and one frame
// run at a time in a fixed order (see step()). Game code reaches it through
// Component::engine().
class Engine {
public:
    // `registerTypes` adds the game's component types to the registry.
    explicit Engine(const std::function<void(TypeRegistry&)>& registerTypes = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] Core& core() { return m_core; }
    [[nodiscard]] Log& log() { return m_core.log(); }
    [[nodiscard]] TypeRegistry& types() { return m_core.types(); }
    [[nodiscard]] SceneGraph& graph() { return m_core.graph(); }
    [[nodiscard]] Lifecycle& lifecycle() { return m_core.lifecycle(); }
    [[nodiscard]] Timeline& timeline() { return m_core.timeline(); }
    [[nodiscard]] SceneManager& scenes() { return m_core.scenes(); }
    [[nodiscard]] Tweens& tweens() { return *m_tweens; }
    [[nodiscard]] LegacyTweens& legacyTweens() { return *m_legacyTweens; }
    [[nodiscard]] Physics& physics() { return *m_physics; }
    [[nodiscard]] RenderModel& render() { return *m_render; }
    [[nodiscard]] Audio& audio() { return *m_audio; }
    [[nodiscard]] App& app() { return *m_app; }
    [[nodiscard]] WebClient& web() { return *m_web; }
    [[nodiscard]] Input& input();

    // Where sprites, animations and the files scene data names are found.
    void useDataDirectory(DataDirectory directory);
    [[nodiscard]] const DataDirectory& dataDirectory() const { return m_data; }

    // The frame time in seconds.
    [[nodiscard]] float deltaTime() const { return m_core.deltaTime(); }
    [[nodiscard]] std::uint64_t frameCount() const { return m_frameCount; }

    // One frame: finished web requests; trigger contacts; pointer events (UI first); per-frame
    // updates; due delayed calls and routine steps; tweens; animators;
    // drawing and the overlay; pending destroys; a requested scene load.
    void step(Ticks frameTicks = kTicksPerFrame60);
    // Frames of 1/60 s until that much game time has passed.
    void run(double seconds);

    // Finds an active object by exact name; throws MissingObject.
    [[nodiscard]] GameObject& find(std::string_view name) { return m_core.find(name); }

    template <class F>
    bool guard(const Component* component, std::string_view operation, F&& f) noexcept {
        return m_core.guard(component, operation, std::forward<F>(f));
    }
    template <class F>
    bool guard(std::string_view operation, F&& f) noexcept {
        return m_core.guard(operation, std::forward<F>(f));
    }
    void reportFailure(const Component* component, std::string_view operation,
                       std::exception_ptr error) noexcept {
        m_core.reportFailure(component, operation, std::move(error));
    }

    [[nodiscard]] PointerPath& pointer() { return *m_pointer; }

private:
    [[nodiscard]] const std::vector<Component*>& startedComponents();
    void runUpdates();
    void drawOverlay();

    Core m_core;
    DataDirectory m_data;
    std::unique_ptr<Tweens> m_tweens;
    std::unique_ptr<LegacyTweens> m_legacyTweens;
    std::unique_ptr<Physics> m_physics;
    std::unique_ptr<RenderModel> m_render;
    std::unique_ptr<Audio> m_audio;
    std::unique_ptr<App> m_app;
    std::unique_ptr<WebClient> m_web;
    std::unique_ptr<PointerPath> m_pointer;
    HierarchyList<Component> m_startedComponents;
    std::uint64_t m_frameCount = 0;
};

}  // namespace cc
