#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Lifecycle.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneGraph.hpp"
#include "platform/core/Services.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Timeline.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace cc {

class SceneManager;

// The ground floor: the scene graph, the lifecycle, the timeline, the type
// registry, the scenes and the log, with the guard around every call into
// game code. The subsystems above it are reached through services().
class Core {
public:
    Core();
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    [[nodiscard]] Log& log() { return m_log; }
    [[nodiscard]] TypeRegistry& types() { return m_types; }
    [[nodiscard]] SceneGraph& graph() { return m_graph; }
    [[nodiscard]] const SceneGraph& graph() const { return m_graph; }
    [[nodiscard]] Lifecycle& lifecycle() { return m_lifecycle; }
    [[nodiscard]] Timeline& timeline() { return m_timeline; }
    [[nodiscard]] SceneManager& scenes() { return *m_scenes; }
    [[nodiscard]] Services& services() { return m_services; }
    template <class T>
    [[nodiscard]] T& service() const {
        return m_services.get<T>();
    }

    // The frame time in seconds.
    [[nodiscard]] float deltaTime() const;

    // Moves on with every change that can alter which components a
    // per-frame list holds or their order: objects made, destroyed, moved in
    // the tree, (de)activated; components added, removed, (en/dis)abled,
    // started. Lists rebuild only when it moved (see HierarchyList).
    [[nodiscard]] std::uint64_t structureVersion() const { return m_structureVersion; }
    void structureChanged() { ++m_structureVersion; }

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

private:
    Log m_log;
    TypeRegistry m_types;
    Services m_services;
    SceneGraph m_graph;
    Lifecycle m_lifecycle;
    Timeline m_timeline;
    std::unique_ptr<SceneManager> m_scenes;
    std::uint64_t m_structureVersion = 1;
};

template <class F>
bool Core::guard(const Component* component, std::string_view operation, F&& f) noexcept {
    try {
        f();
        return true;
    } catch (...) {
        reportFailure(component, operation, std::current_exception());
        return false;
    }
}

}  // namespace cc
