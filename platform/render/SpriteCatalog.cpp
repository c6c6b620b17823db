/*
 * Answers from a cache of sizes and, on a miss, works the size out from the start of the sprite's
 * SVG file.
 */
#include "platform/render/SpriteCatalog.hpp"

#include "platform/render/SvgFile.hpp"
#include "platform/render/SvgSize.hpp"

namespace cc {

namespace {

// The root <svg> element sits in the first bytes of the file.
bool readSvgSize(const std::string& path, Vec2& size) {
    const std::optional<Vec2> pixels = svgPixelSize(readSvgHead(path, 2048));
    if (!pixels) return false;
    size = {pixels->x / SpriteCatalog::kPixelsPerUnit, pixels->y / SpriteCatalog::kPixelsPerUnit};
    return true;
}

}  // namespace

Vec2 SpriteCatalog::naturalSize(const Sprite& sprite) const {
    if (sprite.empty()) return {0, 0};
    if (auto it = m_sizes.find(sprite.name); it != m_sizes.end()) return it->second;
    Vec2 size{1, 1};
    // A failed read leaves size untouched, so the unit square stands; it is cached too, and the
    // file is not tried again.
    readSvgSize(m_directory + "/" + sprite.name + ".svg", size);
    m_sizes[sprite.name] = size;
    return size;
}

}  // namespace cc
