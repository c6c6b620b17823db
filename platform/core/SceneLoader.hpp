#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

class Core;
class GameObject;

// A scene file that cannot be loaded. Each error names the file, the object
// path and the field; what() has them one a line.
class SceneError : public std::runtime_error {
public:
    explicit SceneError(const std::string& what) : std::runtime_error(what), m_errors{what} {}
    explicit SceneError(const std::vector<std::string>& errors)
        : std::runtime_error(joined(errors)), m_errors(errors) {}

    [[nodiscard]] const std::vector<std::string>& errors() const { return m_errors; }

private:
    static std::string joined(const std::vector<std::string>& errors);
    std::vector<std::string> m_errors;
};

// A scene built from its file but not yet part of the world.
struct StagedScene {
    std::string name;
    std::vector<GameObject*> roots;
};

// Reads, validates and builds a scene file as staged objects, with every
// reference bound and every component's attach hooks run. On any error it
// frees what it built and throws SceneError. The format: scenes/README.md.
[[nodiscard]] StagedScene buildScene(Core& core, const std::string& path);
// The same for a file's text already read; `path` names it in errors.
[[nodiscard]] StagedScene buildSceneText(Core& core, const std::string& path,
                                         std::string_view text);

}  // namespace cc
