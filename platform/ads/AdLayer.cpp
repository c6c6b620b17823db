/*
 * Keeps the banners and the single full-screen ad as plain data, and works out from the screen
 * size where they and their buttons lie. Networks add and remove views, advance() moves the ad's
 * clock, and routePointer() turns a press on a button into a close. Every close that reports back
 * goes through finish(), while clear() drops the ad silently. Sizes are in points and scaled by
 * the screen's shorter side.
 */
#include "platform/ads/AdLayer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/app/Input.hpp"

namespace cc::ads {

namespace {

std::string labelFor(bool test) {
    return test ? "Test ad" : "Ad";
}

}  // namespace

AdLayer::AdLayer(const AdSettings& settings) : m_settings(settings) {}

AdLayer::BannerId AdLayer::addBanner(std::string unitId, AdSize size, AdPosition position,
                                     bool test) {
    // Ids only count up, and clear() does not restart them, so an old id does not match a later
    // banner.
    const BannerId id = m_nextId++;
    m_banners.push_back({id, std::move(unitId), size, position, test});
    return id;
}

void AdLayer::setBannerVisible(BannerId id, bool visible) {
    for (auto& b : m_banners)
        if (b.id == id) b.visible = visible;
}

void AdLayer::removeBanner(BannerId id) {
    m_banners.erase(std::remove_if(m_banners.begin(), m_banners.end(),
                                   [id](const Banner& b) { return b.id == id; }),
                    m_banners.end());
}

bool AdLayer::bannerVisible(BannerId id) const {
    for (const auto& b : m_banners)
        if (b.id == id) return b.visible;
    return false;
}

// A refused view is dropped with its callbacks, and neither of them runs.
bool AdLayer::showFullScreen(FullScreenView view) {
    if (m_full) return false;
    m_full = Full{std::move(view)};
    return true;
}

// Does not ask closeVisible(), so it also works before the button has appeared.
bool AdLayer::closeFullScreen() {
    if (!m_full) return false;
    finish();
    return true;
}

// Needs a full-screen ad to be up; the callers check that first.
void AdLayer::finish() {
    // The callback may show the next ad, so the slot is free before it runs.
    Full done = std::move(*m_full);
    m_full.reset();
    if (done.view.onClosed) done.view.onClosed(done.rewardEarned);
}

void AdLayer::advance(double seconds) {
    if (!m_full) return;
    m_full->elapsed += seconds;
    if (m_full->view.kind == FullScreenKind::Rewarded && !m_full->rewardEarned &&
        m_full->elapsed >= m_settings.rewardLength) {
        // Set before the callback, so that an ad closed from inside it reports the reward as
        // earned and the reward is not paid twice.
        m_full->rewardEarned = true;
        // A copy, because the callback may close the ad and so destroy the function stored in it.
        auto onReward = m_full->view.onReward;
        if (onReward) onReward();
    }
    // Checked again, since onReward may have closed the ad. The reward comes first: with both
    // lengths at 5 the ad closes as earned, with auto-close at 3 it closes as skipped.
    if (m_full && m_settings.autoCloseAfter > 0 && m_full->elapsed >= m_settings.autoCloseAfter)
        finish();
}

// A rewarded ad ignores closeDelay and gets its close button only with the reward.
bool AdLayer::closeVisible() const {
    if (!m_full) return false;
    if (m_full->view.kind == FullScreenKind::Rewarded) return m_full->rewardEarned;
    return m_full->elapsed >= m_settings.closeDelay;
}

// With the default settings the skip button shows from second 1 until the reward at second 5, when
// the close button replaces it.
bool AdLayer::skipVisible() const {
    return m_full && m_full->view.kind == FullScreenKind::Rewarded && !m_full->rewardEarned &&
           m_full->elapsed >= m_settings.skipDelay;
}

bool AdLayer::routePointer(const PointerEvent& pointer, Vec2 screenSize) {
    if (m_full && pointer.wentDown()) {
        // Remembers the press past the ad's end. Otherwise the rest of a press that closed the ad
        // would reach the game underneath.
        m_ownsPress = true;
        const Vec2 p = pointer.pointerPosition();
        const auto close = closeButtonRect(screenSize);
        const auto skip = skipButtonRect(screenSize);
        if ((close && close->contains(p)) || (skip && skip->contains(p))) finish();
    }
    // Worked out before the flag is dropped, so the event that ends the press still belongs to the
    // layer.
    const bool owned = m_full.has_value() || m_ownsPress;
    if (!pointer.held()) m_ownsPress = false;
    return owned;
}

float AdLayer::pixelsPerPoint(Vec2 screen) const {
    return static_cast<float>(std::min(screen.x, screen.y) / m_settings.pointsOnShortSide);
}

// On a 1920 by 1080 screen the scale is 2.25, so a standard banner is 720 by 113 pixels: centred
// at x 600, or at y 967 along the bottom. A smart banner takes the full width but keeps its scaled
// height.
ScreenRect AdLayer::bannerRect(const Banner& b, Vec2 screen) const {
    const float scale = pixelsPerPoint(screen);
    const float w = b.size.kind == AdSizeKind::Smart ? screen.x : std::round(b.size.width * scale);
    const float h = std::round(b.size.height * scale);
    const float left = 0, centreX = std::round((screen.x - w) / 2), right = screen.x - w;
    const float top = 0, centreY = std::round((screen.y - h) / 2), bottom = screen.y - h;
    switch (b.position) {
        case AdPosition::Top:
            return {centreX, top, w, h};
        case AdPosition::Bottom:
            return {centreX, bottom, w, h};
        case AdPosition::TopLeft:
            return {left, top, w, h};
        case AdPosition::TopRight:
            return {right, top, w, h};
        case AdPosition::BottomLeft:
            return {left, bottom, w, h};
        case AdPosition::BottomRight:
            return {right, bottom, w, h};
        case AdPosition::Center:
            return {centreX, centreY, w, h};
    }
    // Reached only by a value outside the enumerators, which is placed like Top.
    return {centreX, top, w, h};
}

// Static, so the height can be asked for before a layer exists.
float AdLayer::stripHeight(const AdSettings& settings, Vec2 screen) {
    const double perPoint = std::min(screen.x, screen.y) / settings.pointsOnShortSide;
    return static_cast<float>(std::round(AdSize::standard().height * perPoint));
}

// Banners at one edge all start from that edge, so a band is as high as the tallest, not their
// sum: two of 113 pixels take 113.
std::pair<float, float> AdLayer::bannerBands(Vec2 screen) const {
    float top = 0, bottom = 0;
    for (const Banner& b : m_banners) {
        if (b.size.kind == AdSizeKind::MediumRectangle) continue;
        const float h = bannerRect(b, screen).h;
        switch (b.position) {
            case AdPosition::Top:
            case AdPosition::TopLeft:
            case AdPosition::TopRight:
                top = std::max(top, h);
                break;
            case AdPosition::Bottom:
            case AdPosition::BottomLeft:
            case AdPosition::BottomRight:
                bottom = std::max(bottom, h);
                break;
            case AdPosition::Center:
                break;
        }
    }
    return {top, bottom};
}

std::vector<AdLayer::BannerItem> AdLayer::visibleBanners(Vec2 screenSize) const {
    std::vector<BannerItem> items;
    visibleBanners(screenSize, items);
    return items;
}

void AdLayer::visibleBanners(Vec2 screenSize, std::vector<BannerItem>& out) const {
    std::size_t n = 0;
    for (const auto& b : m_banners) {
        if (!b.visible) continue;
        if (n == out.size()) out.emplace_back();
        // Assigned field by field, so that the strings keep their storage.
        BannerItem& item = out[n++];
        item.id = b.id;
        item.rect = bannerRect(b, screenSize);
        item.size = b.size.kind;
        item.label = labelFor(b.test);
        item.unitId = b.unitId;
    }
    // Cuts off what an earlier, longer list left behind: three old items and one visible banner
    // leave one.
    out.resize(n);
}

std::optional<ScreenRect> AdLayer::closeButtonRect(Vec2 screen) const {
    if (!closeVisible()) return std::nullopt;
    // 68 of the 480 points on the short side: 9.2 mm on a 6.1-inch phone held
    // sideways, the size of a parent's control.
    const float scale = pixelsPerPoint(screen);
    // At scale 2.25 this is a square of 153 pixels with a margin of 27, so x is 1740 on a screen
    // 1920 wide.
    const float side = std::round(68 * scale), margin = std::round(12 * scale);
    return ScreenRect{screen.x - side - margin, margin, side, side};
}

// Sits bottom right, away from the close button's corner. At 1920 by 1080 it is 338 by 153 pixels
// at 1546, 891.
std::optional<ScreenRect> AdLayer::skipButtonRect(Vec2 screen) const {
    if (!skipVisible()) return std::nullopt;
    const float scale = pixelsPerPoint(screen);
    const float w = std::round(150 * scale), h = std::round(68 * scale),
                margin = std::round(16 * scale);
    return ScreenRect{screen.x - w - margin, screen.y - h - margin, w, h};
}

std::optional<AdLayer::FullScreenItem> AdLayer::fullScreen(Vec2 screenSize) const {
    if (!m_full) return std::nullopt;
    FullScreenItem item;
    item.kind = m_full->view.kind;
    item.rect = {0, 0, screenSize.x, screenSize.y};
    item.label = labelFor(m_full->view.test);
    item.unitId = m_full->view.unitId;
    item.close = closeButtonRect(screenSize);
    item.skip = skipButtonRect(screenSize);
    // Rounded up, so 1.8 seconds left show as 2. Once the reward is earned the count stays 0.
    if (item.kind == FullScreenKind::Rewarded && !m_full->rewardEarned)
        item.secondsLeft = static_cast<int>(std::ceil(m_settings.rewardLength - m_full->elapsed));
    return item;
}

void AdLayer::clear() {
    m_banners.clear();
    m_full.reset();
    // Forgets the press as well, so its remaining events go to the game.
    m_ownsPress = false;
}

}  // namespace cc::ads
