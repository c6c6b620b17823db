#include "platform/core/SceneLoader.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/scene/SceneBuilder.hpp"

namespace cc {

std::string SceneError::joined(const std::vector<std::string>& errors) {
    std::string text;
    for (const auto& e : errors) text += (text.empty() ? "" : "\n") + e;
    return text;
}

StagedScene buildScene(Core& core, const std::string& path) {
    std::ifstream in(path);
    if (!in) throw SceneError(path + ": cannot open the scene file");
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 7: ..." without the tag.
        std::string what = e.what();
        const auto tagEnd = what.find("] ");
        if (tagEnd != std::string::npos) what = what.substr(tagEnd + 2);
        throw SceneError(path + ": not valid JSON: " + what);
    }
    scene::SceneBuilder builder(core, path);
    try {
        return builder.build(document);
    } catch (const SceneError&) {
        throw;
    } catch (const std::exception& e) {
        // A component that throws while it is made: the builder has freed the
        // staged objects, and the load fails like any other bad scene.
        throw SceneError(path + ": " + e.what());
    }
}

}  // namespace cc
