#pragma once

#include <string>
#include <unordered_map>

#include "platform/core/Math.hpp"
#include "platform/render/Sprite.hpp"

namespace cc {

// Natural sizes of sprites in world units, read from the SVG files'
// width and height (100 pixels a unit). Unknown sprites are one unit square.
class SpriteCatalog {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    void setDirectory(std::string directory) { m_directory = std::move(directory); }
    [[nodiscard]] const std::string& directory() const { return m_directory; }
    void setSize(const std::string& name, Vec2 size) { m_sizes[name] = size; }
    [[nodiscard]] Vec2 naturalSize(const Sprite& sprite) const;

private:
    std::string m_directory = "assets/sprites";
    mutable std::unordered_map<std::string, Vec2> m_sizes;
};

}  // namespace cc
