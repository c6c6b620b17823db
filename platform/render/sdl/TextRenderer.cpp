/*
 * Turns strings into textures with SDL_ttf and draws them tinted and aligned inside a rectangle. A
 * draw builds a key from everything that shapes the pixels, looks the line up, and on a miss opens
 * the font, renders the text and keeps the texture. Colour stays out of the key because it is
 * applied at copy time. The frame counter advanced by beginFrame dates each use, and labels left
 * undrawn are dropped by its periodic sweep.
 */
#include "platform/render/sdl/TextRenderer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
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
    // Members outlive the destructor's body, so fonts left to them would be closed after TTF_Quit,
    // when SDL_ttf may already be shut down.
    m_lines.clear();
    m_fonts.clear();
    if (m_ttfStarted) TTF_Quit();
}

// Fonts are opened once per pixel size and kept until destruction. A failed open is not
// remembered, so the next call tries again, but m_reported limits the log to one line across all
// sizes.
TTF_Font* TextRenderer::font(int pixelSize) {
    if (auto it = m_fonts.find(pixelSize); it != m_fonts.end()) return it->second.get();
    if (!m_ttfStarted) return nullptr;
    FontPtr f;
    if (!m_fontPath.empty()) f.reset(TTF_OpenFont(m_fontPath.c_str(), pixelSize));
    if (!f) {
        if (!m_reported)
            m_log.error("text cannot be drawn: " + (m_fontPath.empty()
                                                        ? std::string("no font was named")
                                                        : m_fontPath + ": " + TTF_GetError()));
        m_reported = true;
        return nullptr;
    }
    return m_fonts.emplace(pixelSize, std::move(f)).first->second.get();
}

Vec2 TextRenderer::measure(const std::string& text, int pixelSize) {
    // Uses the same limits as draw: text asked for at 600 is measured at 512, and empty text or a
    // size below 2 gives {0, 0}.
    TTF_Font* f = text.empty() || pixelSize < 2 ? nullptr : font(std::min(pixelSize, 512));
    int w = 0, h = 0;
    if (f && TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

void TextRenderer::beginFrame() {
    ++m_frame;
    // Sweeping every 60th frame keeps the scan cheap, so a line goes 121 to 180 frames after its
    // last use. One last drawn at frame 119 goes at 240, one drawn at 120 stays until 300.
    if (m_frame % 60 != 0) return;
    for (auto it = m_lines.begin(); it != m_lines.end();) {
        if (it->second.lastUsed + kUnusedFrames < m_frame) {
            // Must mirror the sum added in draw. A line that failed to render has size 0 and takes
            // nothing off.
            m_bytes -= static_cast<std::size_t>(it->second.width) * it->second.height * 4;
            it = m_lines.erase(it);
        } else {
            ++it;
        }
    }
}

void TextRenderer::draw(const std::string& text, int pixelSize, Rect rect, TextAlignment alignment,
                        Color color) {
    if (text.empty() || pixelSize < 2 || rect.width < 1) return;
    pixelSize = std::min(pixelSize, 512);
    const int wrap = static_cast<int>(std::lround(rect.width));
    // Built in a kept buffer: a label drawn every frame costs no allocation.
    std::string& key = m_key;
    // "Hi" at size 24 in a width of 200.4 gives "Hi", the separator, then "24,200," and the
    // alignment's number. The numbers never contain the separator, so its last occurrence always
    // ends the text and two different labels cannot share a key.
    key.assign(text);
    key += '\x1f';
    const int parts[] = {pixelSize, wrap, static_cast<int>(alignment)};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        if (i > 0) key += ',';
        char digits[16];
        key.append(digits, std::to_chars(digits, digits + sizeof digits, parts[i]).ptr);
    }
    auto it = m_lines.find(key);
    if (it == m_lines.end()) {
        TTF_Font* f = font(pixelSize);
        if (!f) return;
        // The alignment is state of the font, which all labels of this size share, so it is set
        // before each rendering.
        TTF_SetFontWrappedAlign(f, alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                       : TTF_WRAPPED_ALIGN_CENTER);
        // White, so that one texture takes any colour through the colour mod.
        SurfacePtr s(
            TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, wrap));
        if (!s) {
            m_log.error("text \"" + text + "\" cannot be drawn: " + TTF_GetError());
            Line failed;
            failed.lastUsed = m_frame;
            m_lines.emplace(key, std::move(failed));  // not tried again every frame
            return;
        }
        Line line;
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
    // Failed lines are dated too: a broken label drawn every frame stays cached and is not
    // retried, while one left undrawn is swept and gets another try.
    line.lastUsed = m_frame;
    if (!line.texture) return;
    float x = rect.x;
    // For a rectangle at x 100, 200 wide, a 50 wide line starts at 175 when centred and at 250
    // when right-aligned.
    if (alignment == TextAlignment::Center) x = rect.x + (rect.width - line.width) / 2;
    if (alignment == TextAlignment::Right) x = rect.x + rect.width - line.width;
    const SDL_FRect dst{x, rect.y + (rect.height - line.height) / 2, static_cast<float>(line.width),
                        static_cast<float>(line.height)};
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255)); };
    // Labels of different colours share this texture, so both mods are set on every draw; the
    // values left by the previous one would otherwise show.
    SDL_SetTextureColorMod(line.texture.get(), byte(color.r), byte(color.g), byte(color.b));
    SDL_SetTextureAlphaMod(line.texture.get(), byte(color.a));
    SDL_RenderCopyF(&m_renderer, line.texture.get(), nullptr, &dst);
}

}  // namespace cc
