#include "platform/render/sdl/TextRenderer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.hpp"

namespace cc {

TextRenderer::TextRenderer(SDL_Renderer& renderer, Log& log, std::string fontPath)
    : m_renderer(renderer), m_log(log), m_fontPath(std::move(fontPath)) {
    // SDL_ttf counts its initialisations, so each renderer may start and stop it.
    m_ttfStarted = TTF_Init() == 0;
    if (!m_ttfStarted) m_log.error(std::string("text cannot be drawn: ") + TTF_GetError());
}

TextRenderer::~TextRenderer() {
    m_lines.clear();
    m_font.reset();
    if (m_ttfStarted) TTF_Quit();
}

// One open font serves every size: a window dragged to a new size passes
// through hundreds of text sizes, and a font opened for each holds its file
// and its glyphs until it is closed.
#if !SDL_TTF_VERSION_ATLEAST(2, 0, 18)
#error "the text renderer sets the size of its open font, which needs SDL_ttf 2.0.18 or later"
#endif

TTF_Font* TextRenderer::font(int pixelSize) {
    if (!m_font) {
        // Not opened again after it failed: the log says why, once.
        if (!m_ttfStarted || m_reported) return nullptr;
        if (!m_fontPath.empty()) m_font.reset(TTF_OpenFont(m_fontPath.c_str(), pixelSize));
        if (!m_font) {
            m_log.error("text cannot be drawn: " + (m_fontPath.empty()
                                                        ? std::string("no font was named")
                                                        : m_fontPath + ": " + TTF_GetError()));
            m_reported = true;
            return nullptr;
        }
        m_fontSize = pixelSize;
    }
    if (pixelSize != m_fontSize) {
        if (TTF_SetFontSize(m_font.get(), pixelSize) != 0) {
            m_fontSize = 0;
            if (!m_reported)
                m_log.error("text cannot be drawn at " + std::to_string(pixelSize) +
                            " pixels: " + TTF_GetError());
            m_reported = true;
            return nullptr;
        }
        m_fontSize = pixelSize;
    }
    return m_font.get();
}

void TextRenderer::setKey(const std::string& text, std::initializer_list<int> parts) {
    // Built in a kept buffer: a label drawn every frame costs no allocation.
    m_key.assign(text);
    m_key += '\x1f';
    bool first = true;
    for (const int part : parts) {
        if (!first) m_key += ',';
        first = false;
        char digits[16];
        m_key.append(digits, std::to_chars(digits, digits + sizeof digits, part).ptr);
    }
}

Vec2 TextRenderer::measure(const std::string& text, int pixelSize) {
    if (text.empty() || pixelSize < 2) return {};
    pixelSize = std::min(pixelSize, 512);
    // Kept, as the lines are: a measure every frame would set the font's size back and forth.
    setKey(text, {pixelSize});
    if (auto it = m_measures.find(m_key); it != m_measures.end()) {
        it->second.lastUsed = m_frame;
        return it->second.size;
    }
    TTF_Font* f = font(pixelSize);
    if (!f) return {};
    int w = 0, h = 0;
    Measure m;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0)
        m.size = {static_cast<float>(w), static_cast<float>(h)};
    m.made = m.lastUsed = m_frame;
    m_measures.emplace(m_key, m);
    return m.size;
}

void TextRenderer::beginFrame(Vec2 screen) {
    ++m_frame;
    constexpr int kStill = ScreenSizeWatch::kStillFrames;
    // Made before the size changed and not used since it held: made for a size that is gone.
    if (m_screen.settled(screen) && m_frame > kStill) drop(m_frame - kStill / 2, m_frame - kStill);
    if (m_frame % 60 == 0 && m_frame > kUnusedFrames)
        drop(m_frame - kUnusedFrames, std::numeric_limits<std::uint64_t>::max());
}

void TextRenderer::drop(std::uint64_t unusedSince, std::uint64_t madeBefore) {
    for (auto it = m_lines.begin(); it != m_lines.end();) {
        if (it->second.lastUsed < unusedSince && it->second.made < madeBefore) {
            m_bytes -= static_cast<std::size_t>(it->second.width) * it->second.height * 4;
            ++m_dropped;
            it = m_lines.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(m_measures, [&](const auto& m) {
        return m.second.lastUsed < unusedSince && m.second.made < madeBefore;
    });
}

void TextRenderer::draw(const std::string& text, int pixelSize, Rect rect, TextAlignment alignment,
                        Color color) {
    if (text.empty() || pixelSize < 2 || rect.width < 1) return;
    pixelSize = std::min(pixelSize, 512);
    const int wrap = static_cast<int>(std::lround(rect.width));
    setKey(text, {pixelSize, wrap, static_cast<int>(alignment)});
    const std::string& key = m_key;
    auto it = m_lines.find(key);
    if (it == m_lines.end()) {
        TTF_Font* f = font(pixelSize);
        if (!f) return;
        TTF_SetFontWrappedAlign(f, alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                       : TTF_WRAPPED_ALIGN_CENTER);
        // White, so that one texture takes any colour through the colour mod.
        SurfacePtr s(
            TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, wrap));
        if (!s) {
            m_log.error("text \"" + text + "\" cannot be drawn: " + TTF_GetError());
            Line failed;
            failed.made = failed.lastUsed = m_frame;
            m_lines.emplace(key, std::move(failed));  // not tried again every frame
            return;
        }
        Line line;
        line.made = m_frame;
        line.texture.reset(SDL_CreateTextureFromSurface(&m_renderer, s.get()));
        if (line.texture) {
            SDL_SetTextureBlendMode(line.texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(line.texture.get(), SDL_ScaleModeLinear);
        }
        line.width = s->w;
        line.height = s->h;
        m_bytes += static_cast<std::size_t>(s->w) * s->h * 4;
        it = m_lines.emplace(key, std::move(line)).first;
    }
    Line& line = it->second;
    line.lastUsed = m_frame;
    if (!line.texture) return;
    float x = rect.x;
    if (alignment == TextAlignment::Center) x = rect.x + (rect.width - line.width) / 2;
    if (alignment == TextAlignment::Right) x = rect.x + rect.width - line.width;
    const SDL_FRect dst{x, rect.y + (rect.height - line.height) / 2, static_cast<float>(line.width),
                        static_cast<float>(line.height)};
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255)); };
    SDL_SetTextureColorMod(line.texture.get(), byte(color.r), byte(color.g), byte(color.b));
    SDL_SetTextureAlphaMod(line.texture.get(), byte(color.a));
    SDL_RenderCopyF(&m_renderer, line.texture.get(), nullptr, &dst);
}

}  // namespace cc
