/*
 * Reads one prefab file from a scene's folder and returns its object list, or a complete error
 * text in `problem`. isPrefabName judges a path by its text alone, and readPrefab does not repeat
 * that check, so a caller makes it first.
 */
#include "platform/core/scene/PrefabFile.hpp"

#include <filesystem>
#include <system_error>

#include "platform/core/scene/SceneLimits.hpp"
#include "platform/core/scene/ScenePlace.hpp"
#include "platform/core/scene/StrictJson.hpp"

namespace cc::scene {

// "props/tree.json" passes; "a/../tree.json" fails although it stays inside the folder, and
// "tree.JSON" fails because the case must match.
bool isPrefabName(std::string_view name) {
    const std::filesystem::path path(name);
    if (name.empty() || path.is_absolute() || path.extension() != ".json") return false;
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

PrefabRead readPrefab(const std::string& sceneFile, const std::string& name, std::size_t maxBytes) {
    const std::string path = (std::filesystem::path(sceneFile).parent_path() / name).string();
    PrefabRead read;
    // Only a plain file: a device or a pipe could hold the load up for ever.
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as no file instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        read.problem = "no prefab file " + path;
        return read;
    }
    const auto file = readFileText(path, maxBytes);
    if (!file) {
        read.problem = "cannot open the prefab file " + path;
        return read;
    }
    if (file->tooLarge) {
        // The text gives the whole allowance, while the limit applied was maxBytes, what earlier
        // prefabs left of it.
        read.problem = path + ": the prefab files of one scene hold more than " +
                       std::to_string(kMaxPrefabBytes) + " bytes together";
        return read;
    }
    // Set before parsing, so that a file with bad contents still counts against the scene's
    // allowance.
    read.bytes = file->text.size();
    JsonRead json = readStrictJson(file->text, kMaxJsonDepth);
    if (json.problem) {
        read.problem = json.problem->syntax
                           ? path + ": not valid JSON: " + json.problem->what
                           : path + ": " + scenePlace(json.document, json.problem->at) + ": " +
                                 json.problem->what;
        return read;
    }
    nlohmann::json& document = json.document;
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        read.problem = path + ": expected an object with an \"objects\" list";
        return read;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "objects") {
            read.problem = path + ": unknown field \"" + it.key() + "\" (a prefab has \"objects\")";
            return read;
        }
    read.objects = std::move(document["objects"]);
    return read;
}

}  // namespace cc::scene
