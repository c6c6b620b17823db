/*
 * Keeps the list of loadable scenes and swaps the active one. loadBuildList fills the entries that
 * loads by index or name look up. load() just stores a request for processRequest to carry out
 * later, while loadNow, loadStart, startAt and loadFileNow act at once. Those loads go through
 * activate, which builds the new scene before it unloads the old one, so a scene that fails to
 * build leaves the world as it was.
 */
#include "platform/core/SceneManager.hpp"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/Core.hpp"
#include "platform/core/SceneLoader.hpp"
#include "platform/core/scene/SceneLimits.hpp"
#include "platform/core/scene/ScenePlace.hpp"
#include "platform/core/scene/StrictJson.hpp"

namespace cc {

SceneManager::SceneManager(Core& core) : m_core(core) {}

void SceneManager::loadBuildList(const std::string& path) {
    const auto file = scene::readFileText(path, scene::kMaxFileBytes);
    if (!file) throw SceneError(path + ": cannot open the build list");
    if (file->tooLarge)
        throw SceneError(path + ": the file is larger than " +
                         std::to_string(scene::kMaxFileBytes) + " bytes");
    scene::JsonRead read = scene::readStrictJson(file->text, scene::kMaxJsonDepth);
    if (read.problem) {
        if (read.problem->syntax)
            throw SceneError(path + ": not valid JSON: " + read.problem->what);
        const std::string where = scene::plainPlace(read.problem->at);
        throw SceneError(path + ": " + (where.empty() ? "" : where + ": ") + read.problem->what);
    }
    const nlohmann::json& j = read.document;
    const auto base = std::filesystem::path(path).parent_path();
    auto entry = [&](const nlohmann::json& e, const std::string& where) {
        if (!e.is_object() || !e.contains("name") || !e.contains("file") ||
            !e["name"].is_string() || !e["file"].is_string())
            throw SceneError(path + ": " + where + ": expected {\"name\": ..., \"file\": ...}");
        // Files are joined to the build list's folder: with "scenes/build.json", the file
        // "menu.json" becomes "scenes/menu.json".
        return Entry{e["name"].get<std::string>(), (base / e["file"].get<std::string>()).string()};
    };
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        throw SceneError(path + ": expected an object with a \"scenes\" array");
    if (j["scenes"].size() > scene::kMaxBuildScenes)
        throw SceneError(path + ": scenes: more than " + std::to_string(scene::kMaxBuildScenes) +
                         " scenes");
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
        const auto& e = j["scenes"][i];
        // A null in the list keeps its place as an empty Entry, so the scenes after it keep their
        // build indices. An empty file marks such a gap for indexOf, fileOf and loadNow.
        entries.push_back(e.is_null() ? Entry{} : entry(e, "scenes/" + std::to_string(i)));
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "scenes" && it.key() != "start" && it.key() != "services")
            throw SceneError(path + ": unknown field \"" + it.key() + "\"");
    std::optional<Entry> start, services;
    if (j.contains("start")) start = entry(j["start"], "start");
    if (j.contains("services")) services = entry(j["services"], "services");
    // Members change only after the last check, so a SceneError leaves the previous build list
    // whole.
    m_entries = std::move(entries);
    m_start = std::move(start);
    m_services = std::move(services);
}

std::optional<int> SceneManager::indexOf(std::string_view name) const {
    // The first of several scenes with the same name wins.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i].file.empty() && m_entries[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

void SceneManager::load(int buildIndex) {
    // A newer request replaces one still waiting, so processRequest has one load at most to do.
    m_request = Request{true, buildIndex, {}};
}

void SceneManager::load(std::string_view name) {
    m_request = Request{false, -1, std::string(name)};
}

void SceneManager::processRequest() {
    if (!m_request) return;
    // The request is taken out and cleared before the load, so that a load() made while the scene
    // starts is kept for the next call instead of being wiped.
    const Request r = std::move(*m_request);
    m_request.reset();
    if (r.byIndex)
        loadNow(r.index);
    else
        loadNow(r.name);
}

std::optional<std::string> SceneManager::fileOf(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= buildCount()) return std::nullopt;
    const std::string& file = m_entries[static_cast<std::size_t>(buildIndex)].file;
    if (file.empty()) return std::nullopt;
    return file;
}

bool SceneManager::loadNow(int buildIndex) {
    // The range is checked before the cast, which would turn -1 into a huge index.
    if (buildIndex < 0 || buildIndex >= buildCount() ||
        m_entries[static_cast<std::size_t>(buildIndex)].file.empty()) {
        m_core.log().error("no scene at build index " + std::to_string(buildIndex) +
                           " (the build list has " + std::to_string(buildCount()) + ")");
        return false;
    }
    return activate(m_entries[static_cast<std::size_t>(buildIndex)].file, buildIndex);
}

bool SceneManager::loadNow(std::string_view name) {
    // A scene of the build list goes before a start scene of the same name; the start scene gets
    // index -1.
    if (auto index = indexOf(name)) return loadNow(*index);
    if (m_start && m_start->name == name) return activate(m_start->file, -1);
    m_core.log().error("no scene named \"" + std::string(name) + "\" in the build list");
    return false;
}

bool SceneManager::loadStart() {
    if (m_start) return activate(m_start->file, -1);
    return loadNow(0);
}

bool SceneManager::startAt(int buildIndex) {
    // The start scene makes the services itself.
    const std::optional<std::string> file = fileOf(buildIndex);
    // With a bad index there is no file, so the services scene is left alone and loadNow logs the
    // error. The files are compared as the path strings that loadBuildList made.
    if (m_services && file && !(m_start && m_start->file == *file)) activate(m_services->file, -1);
    return loadNow(buildIndex);
}

bool SceneManager::loadFileNow(const std::string& path, int buildIndex) {
    return activate(path, buildIndex);
}

bool SceneManager::activate(const std::string& file, int buildIndex) {
    StagedScene staged;
    try {
        staged = buildScene(m_core, file);
    } catch (const SceneError& e) {
        m_core.log().error(e.what());
        return false;
    }
    m_core.graph().unloadScene();
    m_core.graph().commit(staged.roots);
    // The name, index and count are set before loadBatch, so code that it runs already sees the
    // new scene as the active one.
    m_active = {staged.name, buildIndex};
    ++m_loads;
    m_core.lifecycle().loadBatch(staged.roots, [&] { m_sceneLoaded.raise(m_active); });
    return true;
}

void SceneManager::loadEmpty(std::string name) {
    // There are no staged objects to start here, so the event is raised directly and not through
    // loadBatch.
    m_core.graph().unloadScene();
    m_active = {std::move(name), -1};
    ++m_loads;
    m_sceneLoaded.raise(m_active);
}

}  // namespace cc
