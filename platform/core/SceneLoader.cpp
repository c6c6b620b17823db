/*
 * Turns scene text into staged objects, reporting failures as SceneError with the path in front.
 * buildScene() checks that the file opens and its size, then passes the text to buildSceneText(),
 * which parses it strictly before a SceneBuilder makes any object. The caller gets roots that
 * still have to be committed or discarded.
 */
#include "platform/core/SceneLoader.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/scene/SceneBuilder.hpp"
#include "platform/core/scene/SceneLimits.hpp"
#include "platform/core/scene/ScenePlace.hpp"
#include "platform/core/scene/StrictJson.hpp"

namespace cc {

std::string SceneError::joined(const std::vector<std::string>& errors) {
    std::string text;
    // The line break goes before each later entry, so the text has none at its end.
    for (const auto& e : errors) text += (text.empty() ? "" : "\n") + e;
    return text;
}

StagedScene buildScene(Core& core, const std::string& path) {
    const auto file = scene::readFileText(path, scene::kMaxFileBytes);
    if (!file) throw SceneError(path + ": cannot open the scene file");
    if (file->tooLarge)
        throw SceneError(path + ": the file is larger than " +
                         std::to_string(scene::kMaxFileBytes) + " bytes");
    return buildSceneText(core, path, file->text);
}

StagedScene buildSceneText(Core& core, const std::string& path, std::string_view text) {
    scene::JsonRead read = scene::readStrictJson(text, scene::kMaxJsonDepth);
    if (read.problem) {
        if (read.problem->syntax)
            throw SceneError(path + ": not valid JSON: " + read.problem->what);
        // Only a problem other than syntax is located through the parsed document.
        throw SceneError(path + ": " + scene::scenePlace(read.document, read.problem->at) + ": " +
                         read.problem->what);
    }
    scene::SceneBuilder builder(core, path);
    try {
        return builder.build(read.document);
    } catch (const SceneError&) {
        // Passed on as it is: the handler below would fold its list of errors into a single
        // string.
        throw;
    } catch (const std::exception& e) {
        // A component that throws while it is made: the builder has freed the
        // staged objects, and the load fails like any other bad scene.
        throw SceneError(path + ": " + e.what());
    }
}

}  // namespace cc
