#include "platform/render/SpriteCatalog.hpp"

#include <fstream>
#include <regex>
#include <sstream>

namespace cc {

namespace {

// Reads width and height (or the viewBox) from the root <svg> element.
bool readSvgSize(const std::string& path, Vec2& size) {
    std::ifstream in(path);
    if (!in) return false;
    std::string head(2048, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const auto svgAt = head.find("<svg");
    if (svgAt == std::string::npos) return false;
    const std::string tag = head.substr(svgAt, head.find('>', svgAt) - svgAt);
    std::smatch m;
    const std::regex width(R"(\bwidth\s*=\s*"([0-9.]+))"), height(R"(\bheight\s*=\s*"([0-9.]+))");
    const std::regex viewBox(
        R"(viewBox\s*=\s*"\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+))");
    float w = 0, h = 0;
    if (std::regex_search(tag, m, width)) w = std::stof(m[1]);
    if (std::regex_search(tag, m, height)) h = std::stof(m[1]);
    if ((w <= 0 || h <= 0) && std::regex_search(tag, m, viewBox)) {
        w = std::stof(m[1]);
        h = std::stof(m[2]);
    }
    if (w <= 0 || h <= 0) return false;
    size = {w / SpriteCatalog::kPixelsPerUnit, h / SpriteCatalog::kPixelsPerUnit};
    return true;
}

}  // namespace

Vec2 SpriteCatalog::naturalSize(const Sprite& sprite) const {
    if (sprite.empty()) return {0, 0};
    if (auto it = m_sizes.find(sprite.name); it != m_sizes.end()) return it->second;
    Vec2 size{1, 1};
    readSvgSize(m_directory + "/" + sprite.name + ".svg", size);
    m_sizes[sprite.name] = size;
    return size;
}

}  // namespace cc
