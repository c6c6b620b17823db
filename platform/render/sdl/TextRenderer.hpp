#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/core/Math.hpp"
#include "platform/render/sdl/SdlPtr.hpp"
#include "platform/render/ui/Text.hpp"

namespace cc {

class Log;

// Labels drawn with SDL_ttf. Rendered lines are cached as textures by text,
// pixel size, wrap width and alignment; ones not drawn for a while are freed.
class TextRenderer {
public:
    static constexpr std::uint64_t kUnusedFrames = 120;

    // The font is a TrueType file, normally the data directory's (DataDirectory::font).
    TextRenderer(SDL_Renderer& renderer, Log& log, std::string fontPath);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    void beginFrame();
    // Wrapped to the rectangle's width, aligned in it, centred vertically.
    void draw(const std::string& text, int pixelSize, Rect rect, TextAlignment alignment,
              Color color);
    // The size of the text on one line, unwrapped; {0, 0} without the font.
    [[nodiscard]] Vec2 measure(const std::string& text, int pixelSize);
    [[nodiscard]] const std::string& fontPath() const { return m_fontPath; }
    [[nodiscard]] std::size_t cachedBytes() const { return m_bytes; }
    [[nodiscard]] std::size_t cachedCount() const { return m_lines.size(); }

private:
    struct Line {
        TexturePtr texture;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };

    [[nodiscard]] TTF_Font* font(int pixelSize);

    SDL_Renderer& m_renderer;
    Log& m_log;
    bool m_ttfStarted = false;
    bool m_reported = false;
    std::string m_fontPath;
    std::map<int, FontPtr> m_fonts;
    std::unordered_map<std::string, Line> m_lines;
    std::string m_key;  // the line looked up, kept for its storage
    std::size_t m_bytes = 0;
    std::uint64_t m_frame = 1;
};

}  // namespace cc
