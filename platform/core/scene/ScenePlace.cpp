/*
 * Turns a list of steps from a document's root into readable text for error messages. scenePlace
 * walks the steps and the document together: a small state machine decides what each step means,
 * while the matching node supplies names and types to show. The walk tolerates a document that
 * ends early, since a missing node only loses its name. plainPlace needs no document and joins the
 * steps as they are.
 */
#include "platform/core/scene/ScenePlace.hpp"

namespace cc::scene {

namespace {

using json = nlohmann::json;

// What the container reached so far is, and so how the next step is to be read. Field is final: no
// step leaves it.
enum class Level { Scene, Templates, List, Object, Use, Components, Component, Field };

// Null is passed on, so once a step finds nothing the later ones do too. The result points into
// the document.
const json* child(const json* node, const JsonStep& step) {
    if (!node) return nullptr;
    if (step.inArray) {
        if (!node->is_array() || step.index >= node->size()) return nullptr;
        return &(*node)[step.index];
    }
    if (!node->is_object()) return nullptr;
    auto it = node->find(step.key);
    return it == node->end() ? nullptr : &*it;
}

// A missing key, a value that is not a string and an empty string all give "", so callers need a
// single test; get would throw on another type.
std::string stringAt(const json* node, const char* key) {
    if (!node || !node->is_object()) return {};
    auto it = node->find(key);
    return it != node->end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string stepText(const JsonStep& step) {
    return step.inArray ? "[" + std::to_string(step.index) + "]" : step.key;
}

}  // namespace

std::string scenePlace(const json& document, const std::vector<JsonStep>& at) {
    std::string path;
    std::string field;
    Level level = Level::Scene;
    const json* node = &document;
    for (const JsonStep& step : at) {
        // Moves first, so the cases below look at the value the step leads to, not at its
        // container.
        node = child(node, step);
        switch (level) {
            case Level::Scene:
                if (!step.inArray && step.key == "objects") {
                    path = "objects";
                    level = Level::List;
                } else if (!step.inArray && step.key == "templates") {
                    path = "templates";
                    level = Level::Templates;
                } else {
                    path = "scene";
                    field = "field \"" + stepText(step) + "\"";
                    level = Level::Field;
                }
                break;
            case Level::Templates:
                path += "/" + stepText(step);
                level = Level::Object;
                break;
            case Level::List: {
                // The order matters: an entry with both "template" and "name" is shown as a
                // template use.
                const std::string use = stringAt(node, "template");
                const std::string prefab = stringAt(node, "prefab");
                const std::string name = stringAt(node, "name");
                if (!use.empty()) {
                    path += "/(template " + use + ")";
                    level = Level::Use;
                } else if (!prefab.empty()) {
                    path += "/(prefab " + prefab + ")";
                    level = Level::Use;
                } else {
                    // Counts from 1, unlike steps inside a field: index 2 without a name gives
                    // "(object 3)", but "[2]" in a field.
                    path += "/" + (name.empty() ? "(object " + std::to_string(step.index + 1) + ")"
                                                : name);
                    level = Level::Object;
                }
                break;
            }
            case Level::Object:
                if (!step.inArray && step.key == "children") {
                    // Adds nothing to the path, so a place that ends at "children" reads as the
                    // object itself.
                    level = Level::List;
                } else if (!step.inArray && step.key == "components") {
                    level = Level::Components;
                } else {
                    field = "field \"" + stepText(step) + "\"";
                    level = Level::Field;
                }
                break;
            case Level::Components: {
                const std::string type = stringAt(node, "type");
                path += "/" + (type.empty() ? "(component " + std::to_string(step.index + 1) + ")"
                                            : type);
                level = Level::Component;
                break;
            }
            case Level::Use:
            case Level::Component:
                field = "field \"" + stepText(step) + "\"";
                level = Level::Field;
                break;
            case Level::Field:
                field += ": " + stepText(step);
                break;
        }
    }
    // Only an empty step list leaves the path empty, which means the document itself.
    if (path.empty()) path = "scene";
    return field.empty() ? path : path + ": " + field;
}

// Places count from 0 here, and a '/' within a key is not escaped.
std::string plainPlace(const std::vector<JsonStep>& at) {
    std::string path;
    for (const JsonStep& step : at)
        path += (path.empty() ? "" : "/") + (step.inArray ? std::to_string(step.index) : step.key);
    return path;
}

}  // namespace cc::scene
