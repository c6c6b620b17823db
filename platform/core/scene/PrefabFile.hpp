#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cc::scene {

// A prefab file, `{"objects": [...]}`: objects written once for every scene
// that uses them (scenes/README.md, "Prefabs").
struct PrefabRead {
    nlohmann::json objects;
    std::optional<std::string> problem;  // complete, naming the file
    std::size_t bytes = 0;               // the file's size, when it was read
};

// A path a scene may use a prefab by: relative, ending in ".json", with no
// ".." in it, so that a scene reaches only files in or below its own folder.
[[nodiscard]] bool isPrefabName(std::string_view name);

// Reads the prefab `name` (see isPrefabName) from the folder of `sceneFile`,
// within the same nesting limit as a scene file and at most `maxBytes` long
// (what is left of the scene's allowance for its prefabs).
[[nodiscard]] PrefabRead readPrefab(const std::string& sceneFile, const std::string& name,
                                    std::size_t maxBytes);

}  // namespace cc::scene
