#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/anim/AnimationClip.hpp"
#include "platform/render/anim/AnimatorController.hpp"

namespace cc {

// Clips and controllers by name, read once from <directory>/<name>.clip.json
// and <directory>/<name>.controller.json and kept (failures too, so a broken
// file is read once). Tests and code may add their own under a name.
//
// A clip:
//   {"length": 1.0,
//    "curves": [{"path": "Lid/Knob", "property": "rotation",
//                "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
//               {"property": "enabled", "component": "BoxCollider2D",
//                "keys": [{"time": 0.5, "value": false}]}],
//    "events": [{"time": 0.5, "operation": "opened", "argument": 2}]}
// Values: position and scale [x, y] or [x, y, z], rotation degrees, color as
// in scene files, sprite a name (or null), enabled and active true/false.
// A controller (from "*" or no "from" is any state; clip optional):
//   {"defaultState": "Idle", "parameters": {"open": false},
//    "states": [{"name": "Idle", "clip": "door_idle", "speed": 1, "loop": true}],
//    "transitions": [{"from": "Idle", "to": "Open", "when": {"open": true},
//                     "exitTime": 0.9}]}
// Unknown fields are errors, as in scene files.
class AnimationLibrary {
public:
    template <class T>
    struct Result {
        std::shared_ptr<const T> value;
        std::string error;  // why value is empty; names the file
    };

    void setDirectory(std::string directory) { m_directory = std::move(directory); }
    [[nodiscard]] const std::string& directory() const { return m_directory; }

    void addClip(const std::string& name, std::shared_ptr<const AnimationClip> clip);
    void addController(const std::string& name,
                       std::shared_ptr<const AnimatorController> controller);

    [[nodiscard]] Result<AnimationClip> clip(const std::string& name);
    // Loads the controller and every clip its states name; a missing clip
    // fails the whole controller.
    [[nodiscard]] Result<AnimatorController> controller(const std::string& name);

private:
    std::string m_directory = "assets/animations";
    std::unordered_map<std::string, Result<AnimationClip>> m_clips;
    std::unordered_map<std::string, Result<AnimatorController>> m_controllers;
};

// Readers of the file formats; they throw FieldError saying what and where.
[[nodiscard]] AnimationClip parseClip(const nlohmann::json& j);
// States' clips are left unresolved (only clipName is set).
[[nodiscard]] AnimatorController parseController(const nlohmann::json& j);

}  // namespace cc
