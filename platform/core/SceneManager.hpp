#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.hpp"

namespace cc {

class Core;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;  // -1: not in the build list (the start scene may be outside it)
};

// The build list, the active scene, and loads requested by index or name,
// which happen at the end of the frame.
class SceneManager {
public:
    explicit SceneManager(Core& core);

    // `scenes/build.json`: {"start": {"name", "file"}, "services": {"name", "file"},
    // "scenes": [{"name", "file"}, ...]}; files are relative to the build list.
    // Throws SceneError.
    void loadBuildList(const std::string& path);

    void load(int buildIndex);
    void load(std::string_view name);
    // Loads at once (the start of the game, tests). Logs an error and
    // returns false when the scene cannot be loaded; the world is unchanged.
    bool loadNow(int buildIndex);
    bool loadNow(std::string_view name);
    bool loadFileNow(const std::string& path, int buildIndex = -1);
    bool loadStart();
    // The first scene of a run that starts at a scene of the build list
    // instead of the start scene: the services scene first, so that the run
    // keeps the objects it makes persistent (the run's services, started as
    // the start scene and the menu would have started them), then that
    // scene. A services scene that cannot load is one error line; the scene
    // asked for loads all the same.
    bool startAt(int buildIndex);
    // Starts an empty scene with that name (tests, tools).
    void loadEmpty(std::string name);

    void processRequest();

    [[nodiscard]] const std::string& activeSceneName() const { return m_active.name; }
    [[nodiscard]] int activeBuildIndex() const { return m_active.buildIndex; }
    [[nodiscard]] int buildCount() const { return static_cast<int>(m_entries.size()); }
    [[nodiscard]] std::optional<int> indexOf(std::string_view name) const;
    // The file of the scene at the build index, if there is one.
    [[nodiscard]] std::optional<std::string> fileOf(int buildIndex) const;
    [[nodiscard]] Event<const SceneInfo&>& sceneLoaded() { return m_sceneLoaded; }
    [[nodiscard]] bool everLoaded() const { return m_loads > 0; }
    // Scenes loaded so far: it moves with every load, a scene loaded again too.
    [[nodiscard]] int loads() const { return m_loads; }

private:
    struct Entry {
        std::string name;
        std::string file;
    };
    struct Request {
        bool byIndex = true;
        int index = -1;
        std::string name;
    };
    bool activate(const std::string& file, int buildIndex);

    Core& m_core;
    std::vector<Entry> m_entries;
    std::optional<Entry> m_start;
    std::optional<Entry> m_services;
    SceneInfo m_active{"Untitled", -1};
    std::optional<Request> m_request;
    Event<const SceneInfo&> m_sceneLoaded;
    int m_loads = 0;
};

}  // namespace cc
