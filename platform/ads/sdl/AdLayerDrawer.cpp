/*
 * Draws banners and the full-screen ad with SDL rectangles and text. Both entry points end in
 * drawLayer, which asks the layer what is visible at the given screen size, draws the banners
 * first and the full-screen ad over them, then restores the blend mode it found. Boxes and buttons
 * are built from rows of filled rectangles, and labels are measured to fit before they are
 * centred. Only the attached callback keeps anything between frames: the storage of its banner
 * list.
 */
#include "platform/ads/sdl/AdLayerDrawer.hpp"

#include "platform/ads/AdHost.hpp"
#include "platform/app/App.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/sdl/FrameDrawer.hpp"
#include "platform/render/sdl/TextRenderer.hpp"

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

void fill(SDL_Renderer& r, float x, float y, float w, float h, Rgba c) {
    SDL_SetRenderDrawColor(&r, c.r, c.g, c.b, c.a);
    // Position and size are rounded separately, so neighbours that share a fractional edge may not
    // meet: y 0.4 with height 0.4 ends at row 0, while a rectangle starting at 0.8 begins at row
    // 1.
    const SDL_Rect rect{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                        static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    SDL_RenderFillRect(&r, &rect);
}

void roundedRect(SDL_Renderer& r, const ScreenRect& rect, float radius, Rgba c) {
    // Whole pixel rows, so that the corner rows and the middle band meet
    // exactly, whatever fraction the rectangle or the radius has.
    const int top = static_cast<int>(std::lround(rect.y));
    const int bottom = static_cast<int>(std::lround(rect.y + rect.h));
    // The radius in whole rows, limited to half the height and half the width so that opposite
    // corners cannot cross. A radius of 12.7 on a 100 by 20 rectangle gives min(12, 10, 50) = 10
    // rows, which leaves a middle band of no height.
    const int rows = std::max(
        0, std::min({static_cast<int>(radius), (bottom - top) / 2, static_cast<int>(rect.w / 2)}));
    const float round = static_cast<float>(rows);
    fill(r, rect.x, static_cast<float>(top + rows), rect.w,
         static_cast<float>(bottom - top - 2 * rows), c);
    // The top and bottom bands, one pixel row at a time, narrowed at the corners.
    for (int i = 0; i < rows; ++i) {
        // The height of this row's middle above the centre of the corner circle. With 10 rows, the
        // first has dy 9.5 and an inset of 10 - sqrt(9.75), about 6.9; the last has dy 0.5 and
        // almost no inset.
        const float dy = round - static_cast<float>(i) - 0.5f;
        const float inset = round - std::sqrt(std::max(0.0f, round * round - dy * dy));
        fill(r, rect.x + inset, static_cast<float>(top + i), rect.w - 2 * inset, 1, c);
        fill(r, rect.x + inset, static_cast<float>(bottom - 1 - i), rect.w - 2 * inset, 1, c);
    }
}

Color toColor(Rgba c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// The biggest whole pixel size, up to `most`, at which the text fits the box on one line.
int fitSize(TextRenderer& t, const std::string& s, float w, float h, float most) {
    const int tall = static_cast<int>(std::floor(std::min(h, most)));
    const float wide = t.measure(s, tall).x;
    // Width is taken to grow in step with size, so one scaling is enough: size 40 measuring 200
    // wide in a box of 150 gives 30. A width of zero returns early, as it cannot be divided by.
    if (wide <= w || wide <= 0) return tall;
    return static_cast<int>(std::floor(static_cast<float>(tall) * w / wide));
}

// Centred on the point, on one line.
void text(TextRenderer& t, const std::string& s, Vec2 centre, int size, Rgba c) {
    const Vec2 box = t.measure(s, size);
    // A little wider than the text, so that it is not wrapped.
    const float w = box.x + 2.0f * static_cast<float>(size);
    t.draw(s, size, {centre.x - w / 2, centre.y - box.y / 2, w, box.y}, TextAlignment::Center,
           toColor(c));
}

const Rgba kBannerFill{250, 246, 232, 255};
const Rgba kBannerEdge{96, 125, 139, 255};
const Rgba kInk{38, 50, 56, 255};
const Rgba kBadge{255, 193, 7, 255};
// The only colour here that is not opaque: 235 of 255 is about 92%, so it needs the blend mode
// drawLayer sets for the game to show through.
const Rgba kScrim{20, 24, 30, 235};
const Rgba kCard{240, 244, 248, 255};
const Rgba kButton{55, 71, 79, 255};
const Rgba kButtonInk{255, 255, 255, 255};

void drawBanner(SDL_Renderer& r, TextRenderer& t, const AdLayer::BannerItem& b) {
    const float radius = std::min(b.rect.w, b.rect.h) * 0.15f;
    // The border is what stays visible of this shape round the smaller one drawn over it. A 320 by
    // 50 banner has a radius of 7.5 and an edge of 2, so the inner shape is 316 by 46 with a
    // radius of 5.5.
    roundedRect(r, b.rect, radius, kBannerEdge);
    const float edge = std::max(2.0f, std::round(b.rect.h * 0.04f));
    roundedRect(r, {b.rect.x + edge, b.rect.y + edge, b.rect.w - 2 * edge, b.rect.h - 2 * edge},
                std::max(0.0f, radius - edge), kBannerFill);
    const int size = fitSize(t, b.label, b.rect.w * 0.8f, b.rect.h * 0.6f, 80);
    text(t, b.label, b.rect.centre(), size, kInk);
}

void drawFullScreen(SDL_Renderer& r, TextRenderer& t, const AdLayer::FullScreenItem& f) {
    fill(r, f.rect.x, f.rect.y, f.rect.w, f.rect.h, kScrim);
    // The margins are equal on opposite sides, which centres the card: a 1000 by 500 area at the
    // origin gives a 760 by 360 card at (120, 70).
    const ScreenRect card{f.rect.x + f.rect.w * 0.12f, f.rect.y + f.rect.h * 0.14f,
                          f.rect.w * 0.76f, f.rect.h * 0.72f};
    roundedRect(r, card, card.h * 0.06f, kCard);
    const float middle = card.x + card.w / 2;
    const std::string kind = f.kind == FullScreenKind::Rewarded ? "Rewarded" : "Interstitial";
    const int big = fitSize(t, f.label, card.w * 0.7f, card.h * 0.3f, 160);
    text(t, f.label, {middle, card.y + card.h * 0.38f}, big, kInk);
    // The kind, the countdown and the badge share half the label's size, but at least 2.
    const int small = std::max(2, big / 2);
    text(t, kind, {middle, card.y + card.h * 0.62f}, small, kButton);
    // A badge in the corner says what this is even at a glance.
    const float unit = static_cast<float>(small);
    const ScreenRect badge{card.x + card.h * 0.05f, card.y + card.h * 0.05f,
                           t.measure("Ad", small).x + unit, unit * 1.3f};
    roundedRect(r, badge, badge.h * 0.3f, kBadge);
    text(t, "Ad", badge.centre(), small, kInk);
    if (f.kind == FullScreenKind::Rewarded && f.secondsLeft > 0)
        text(t, std::to_string(f.secondsLeft), {middle, card.y + card.h * 0.82f}, small, kInk);
    // The layer decides which buttons exist; one that is not set is not drawn.
    if (f.close) {
        roundedRect(r, *f.close, f.close->h / 2, kButton);
        const char* cross = "\u00d7";
        // The cross fills the button: the glyph is far smaller than its font size.
        const int size = fitSize(t, cross, f.close->w * 0.7f, f.close->h * 1.1f, 240);
        text(t, cross, f.close->centre(), size, kButtonInk);
    }
    if (f.skip) {
        roundedRect(r, *f.skip, f.skip->h * 0.3f, kButton);
        const int size = fitSize(t, "Skip", f.skip->w * 0.8f, f.skip->h * 0.6f, 80);
        text(t, "Skip", f.skip->centre(), size, kButtonInk);
    }
}

}  // namespace

namespace {

void drawLayer(SDL_Renderer& renderer, TextRenderer& text, const AdLayer& layer, Vec2 screenSize,
               std::vector<AdLayer::BannerItem>& banners) {
    SDL_BlendMode before{};
    SDL_GetRenderDrawBlendMode(&renderer, &before);
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
    layer.visibleBanners(screenSize, banners);
    for (const auto& banner : banners) drawBanner(renderer, text, banner);
    if (const auto full = layer.fullScreen(screenSize)) drawFullScreen(renderer, text, *full);
    SDL_SetRenderDrawBlendMode(&renderer, before);
}

}  // namespace

void drawAdLayer(SDL_Renderer& renderer, TextRenderer& text, const AdLayer& layer,
                 Vec2 screenSize) {
    std::vector<AdLayer::BannerItem> banners;
    drawLayer(renderer, text, layer, screenSize, banners);
}

void attachAdLayer(FrameDrawer& drawer, Core& core) {
    // The banners' list is kept with the layer's drawing, for its storage.
    drawer.addTopLayer([&core, &text = drawer.text(), banners = std::vector<AdLayer::BannerItem>()](
                           SDL_Renderer& renderer) mutable {
        // Looked up each time the callback runs, so the host may appear after attaching. The core
        // and the text renderer are held by reference and must outlive the callback.
        if (AdHost* host = AdHost::find(core))
            drawLayer(renderer, text, host->layer(), core.service<App>().screenSize(), banners);
    });
}

}  // namespace cc::ads
