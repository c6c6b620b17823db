#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace cc {

class Engine;
class GameObject;

// A scene file that cannot be loaded. The message names the file, the
// object path and the field.
class SceneError : public std::runtime_error {
public:
    explicit SceneError(const std::string& what) : std::runtime_error(what) {}
};

// A scene built from its file but not yet part of the world.
struct StagedScene {
    std::string name;
    std::vector<GameObject*> roots;
};

// Reads, validates and builds a scene file as staged objects, with every
// reference bound and every component's attach hooks run. On any error it
// frees what it built and throws SceneError.
[[nodiscard]] StagedScene buildScene(Engine& engine, const std::string& path);

}  // namespace cc
