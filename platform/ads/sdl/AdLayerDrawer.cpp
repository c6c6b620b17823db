#include "platform/ads/sdl/AdLayerDrawer.hpp"

#include "platform/ads/AdHost.hpp"
#include "platform/app/App.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/sdl/FrameDrawer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ads/AdLayer.hpp"

namespace cc::ads {

namespace {

struct Rgba {
    std::uint8_t r, g, b, a;
};

// A 5 x 7 capital font for the few words an ad view says; unknown letters
// draw as a box, so a new label is never invisible.
const std::uint8_t* glyph(char c) {
    static const std::uint8_t box[7] = {31, 17, 17, 17, 17, 17, 31};
    static const std::uint8_t space[7] = {0, 0, 0, 0, 0, 0, 0};
    struct Entry {
        char c;
        std::uint8_t rows[7];
    };
    static const Entry font[] = {
        {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
        {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {30, 17, 17, 17, 17, 17, 30}},
        {'E', {31, 16, 16, 30, 16, 16, 31}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
        {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
        {'N', {17, 25, 21, 19, 17, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}},
        {'P', {30, 17, 17, 30, 16, 16, 16}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
        {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
        {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
        {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
        {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
        {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
        {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
        {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    };
    if (c == ' ') return space;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const auto& e : font)
        if (e.c == c) return e.rows;
    return box;
}

void fill(SDL_Renderer& r, float x, float y, float w, float h, Rgba c) {
    SDL_SetRenderDrawColor(&r, c.r, c.g, c.b, c.a);
    const SDL_Rect rect{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                        static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    SDL_RenderFillRect(&r, &rect);
}

void roundedRect(SDL_Renderer& r, const ScreenRect& rect, float radius, Rgba c) {
    // Whole pixel rows, so that the corner rows and the middle band meet
    // exactly, whatever fraction the rectangle or the radius has.
    const int top = static_cast<int>(std::lround(rect.y));
    const int bottom = static_cast<int>(std::lround(rect.y + rect.h));
    const int rows = std::max(
        0, std::min({static_cast<int>(radius), (bottom - top) / 2, static_cast<int>(rect.w / 2)}));
    const float round = static_cast<float>(rows);
    fill(r, rect.x, static_cast<float>(top + rows), rect.w,
         static_cast<float>(bottom - top - 2 * rows), c);
    // The top and bottom bands, one pixel row at a time, narrowed at the corners.
    for (int i = 0; i < rows; ++i) {
        const float dy = round - static_cast<float>(i) - 0.5f;
        const float inset = round - std::sqrt(std::max(0.0f, round * round - dy * dy));
        fill(r, rect.x + inset, static_cast<float>(top + i), rect.w - 2 * inset, 1, c);
        fill(r, rect.x + inset, static_cast<float>(bottom - 1 - i), rect.w - 2 * inset, 1, c);
    }
}

float textWidth(const std::string& text, float pixel) {
    return static_cast<float>(text.size()) * 6 * pixel - pixel;
}

void text(SDL_Renderer& r, const std::string& s, float centreX, float centreY, float pixel,
          Rgba c) {
    float x = centreX - textWidth(s, pixel) / 2;
    const float y = centreY - 3.5f * pixel;
    for (char ch : s) {
        const std::uint8_t* rows = glyph(ch);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (rows[row] & (16 >> col))
                    fill(r, x + static_cast<float>(col) * pixel,
                         y + static_cast<float>(row) * pixel, pixel, pixel, c);
        x += 6 * pixel;
    }
}

// The biggest whole pixel size at which the text fits the box.
float fitPixel(const std::string& s, float w, float h, float most) {
    const float byWidth = w / (static_cast<float>(s.size()) * 6 + 2);
    const float byHeight = h / 9;
    return std::max(1.0f, std::floor(std::min({byWidth, byHeight, most})));
}

const Rgba kBannerFill{250, 246, 232, 255};
const Rgba kBannerEdge{96, 125, 139, 255};
const Rgba kInk{38, 50, 56, 255};
const Rgba kBadge{255, 193, 7, 255};
const Rgba kScrim{20, 24, 30, 235};
const Rgba kCard{240, 244, 248, 255};
const Rgba kButton{55, 71, 79, 255};
const Rgba kButtonInk{255, 255, 255, 255};

void drawBanner(SDL_Renderer& r, const AdLayer::BannerItem& b) {
    const float radius = std::min(b.rect.w, b.rect.h) * 0.15f;
    roundedRect(r, b.rect, radius, kBannerEdge);
    const float edge = std::max(2.0f, std::round(b.rect.h * 0.04f));
    roundedRect(r, {b.rect.x + edge, b.rect.y + edge, b.rect.w - 2 * edge, b.rect.h - 2 * edge},
                std::max(0.0f, radius - edge), kBannerFill);
    const float pixel = fitPixel(b.label, b.rect.w * 0.8f, std::min(b.rect.h * 0.6f, 60.0f), 8);
    text(r, b.label, b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2, pixel, kInk);
}

void drawFullScreen(SDL_Renderer& r, const AdLayer::FullScreenItem& f) {
    fill(r, f.rect.x, f.rect.y, f.rect.w, f.rect.h, kScrim);
    const ScreenRect card{f.rect.x + f.rect.w * 0.12f, f.rect.y + f.rect.h * 0.14f,
                          f.rect.w * 0.76f, f.rect.h * 0.72f};
    roundedRect(r, card, card.h * 0.06f, kCard);
    const std::string kind = f.kind == FullScreenKind::Rewarded ? "Rewarded" : "Interstitial";
    const float big = fitPixel(f.label, card.w * 0.7f, card.h * 0.3f, 16);
    text(r, f.label, card.x + card.w / 2, card.y + card.h * 0.38f, big, kInk);
    const float small = std::max(1.0f, std::floor(big / 2));
    text(r, kind, card.x + card.w / 2, card.y + card.h * 0.62f, small, kButton);
    // A badge in the corner says what this is even at a glance.
    const ScreenRect badge{card.x + card.h * 0.05f, card.y + card.h * 0.05f,
                           textWidth("Ad", small) + 4 * small, 9 * small};
    roundedRect(r, badge, badge.h * 0.3f, kBadge);
    text(r, "Ad", badge.x + badge.w / 2, badge.y + badge.h / 2, small, kInk);
    if (f.kind == FullScreenKind::Rewarded && f.secondsLeft > 0)
        text(r, std::to_string(f.secondsLeft), card.x + card.w / 2, card.y + card.h * 0.82f, small,
             kInk);
    if (f.close) {
        roundedRect(r, *f.close, f.close->h / 2, kButton);
        const float pixel = fitPixel("X", f.close->w * 0.6f, f.close->h * 0.6f, 6);
        text(r, "X", f.close->centre().x, f.close->centre().y, pixel, kButtonInk);
    }
    if (f.skip) {
        roundedRect(r, *f.skip, f.skip->h * 0.3f, kButton);
        const float pixel = fitPixel("Skip", f.skip->w * 0.8f, f.skip->h * 0.7f, 6);
        text(r, "Skip", f.skip->centre().x, f.skip->centre().y, pixel, kButtonInk);
    }
}

}  // namespace

namespace {

void drawLayer(SDL_Renderer& renderer, const AdLayer& layer, Vec2 screenSize,
               std::vector<AdLayer::BannerItem>& banners) {
    SDL_BlendMode before{};
    SDL_GetRenderDrawBlendMode(&renderer, &before);
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
    layer.visibleBanners(screenSize, banners);
    for (const auto& banner : banners) drawBanner(renderer, banner);
    if (const auto full = layer.fullScreen(screenSize)) drawFullScreen(renderer, *full);
    SDL_SetRenderDrawBlendMode(&renderer, before);
}

}  // namespace

void drawAdLayer(SDL_Renderer& renderer, const AdLayer& layer, Vec2 screenSize) {
    std::vector<AdLayer::BannerItem> banners;
    drawLayer(renderer, layer, screenSize, banners);
}

void attachAdLayer(FrameDrawer& drawer, Core& core) {
    // The banners' list is kept with the layer's drawing, for its storage.
    drawer.addTopLayer(
        [&core, banners = std::vector<AdLayer::BannerItem>()](SDL_Renderer& renderer) mutable {
            if (AdHost* host = AdHost::find(core))
                drawLayer(renderer, host->layer(), core.service<App>().screenSize(), banners);
        });
}

}  // namespace cc::ads
