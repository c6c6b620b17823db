#pragma once

#include <string>
#include <utility>

namespace cc {

// The one folder every asset of the game resolves through, wherever the
// program was started from: scene data names files relative to it.
class DataDirectory {
public:
    DataDirectory() = default;
    explicit DataDirectory(std::string root) : m_root(std::move(root)) {}

    [[nodiscard]] const std::string& root() const { return m_root; }
    [[nodiscard]] std::string sprites() const { return resolve("assets/sprites"); }
    [[nodiscard]] std::string animations() const { return resolve("assets/animations"); }
    [[nodiscard]] std::string buildList() const { return resolve("scenes/build.json"); }
    [[nodiscard]] std::string icon() const { return resolve("assets/icon.svg"); }
    // Copied from the system's fonts by the build.
    [[nodiscard]] std::string font() const { return resolve("assets/fonts/Quicksand-Bold.ttf"); }

    // An absolute path as it is; a relative one inside the folder.
    [[nodiscard]] std::string resolve(const std::string& relative) const {
        if (relative.empty() || relative.front() == '/' || m_root.empty() || m_root == ".")
            return relative;
        return m_root + "/" + relative;
    }

private:
    std::string m_root = ".";
};

}  // namespace cc
