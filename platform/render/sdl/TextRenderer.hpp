#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>

#include "platform/core/Math.hpp"
#include "platform/render/ScreenSizeWatch.hpp"
#include "platform/render/sdl/SdlPtr.hpp"
#include "platform/render/ui/Text.hpp"

namespace cc {

class Log;

// Labels drawn with SDL_ttf from one open font, set to each pixel size as it
// is needed. Rendered lines are cached as textures by text, pixel size, wrap
// width and alignment, and measures by text and size; ones not used for a
// while are freed, and so are those of a screen size that is gone once a new
// one has held for a moment.
class TextRenderer {
public:
    static constexpr std::uint64_t kUnusedFrames = 120;

    // The font is a TrueType file, normally the data directory's (DataDirectory::font).
    TextRenderer(SDL_Renderer& renderer, Log& log, std::string fontPath);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Drawn at this screen size.
    void beginFrame(Vec2 screen);
    // Wrapped to the rectangle's width, aligned in it, centred vertically.
    void draw(const std::string& text, int pixelSize, Rect rect, TextAlignment alignment,
              Color color);
    // The size of the text on one line, unwrapped; {0, 0} without the font.
    [[nodiscard]] Vec2 measure(const std::string& text, int pixelSize);
    [[nodiscard]] const std::string& fontPath() const { return m_fontPath; }
    [[nodiscard]] std::size_t cachedBytes() const { return m_bytes; }
    [[nodiscard]] std::size_t cachedCount() const { return m_lines.size(); }
    [[nodiscard]] std::uint64_t dropped() const { return m_dropped; }

private:
    struct Line {
        TexturePtr texture;
        int width = 0, height = 0;
        std::uint64_t made = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Measure {
        Vec2 size;
        std::uint64_t made = 0;
        std::uint64_t lastUsed = 0;
    };

    [[nodiscard]] TTF_Font* font(int pixelSize);
    void setKey(const std::string& text, std::initializer_list<int> parts);
    // Frees what was last used before `unusedSince` and, when `madeBefore`
    // is given, only what was also made before it.
    void drop(std::uint64_t unusedSince, std::uint64_t madeBefore);

    SDL_Renderer& m_renderer;
    Log& m_log;
    bool m_ttfStarted = false;
    bool m_reported = false;
    std::string m_fontPath;
    FontPtr m_font;
    int m_fontSize = 0;  // the pixel size the font is set to
    std::unordered_map<std::string, Line> m_lines;
    std::unordered_map<std::string, Measure> m_measures;
    std::string m_key;  // the line or measure looked up, kept for its storage
    std::size_t m_bytes = 0;
    std::uint64_t m_frame = 1;
    std::uint64_t m_dropped = 0;
    ScreenSizeWatch m_screen;
};

}  // namespace cc
