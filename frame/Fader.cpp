/*
 * Blends a screen-wide texture's opacity towards a target on each overlay draw, once start is set.
 * The scene-loaded event flips isFadeIn, which turns the target from above 1 to below 0. The two
 * ends differ: at full opacity the object is marked persistent, at zero it is destroyed.
 */
#include "frame/Fader.hpp"

#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Overlay.hpp"

namespace game {

namespace {
// Beyond 1 and 0, so that the thresholds are reached in finite time.
constexpr float kFadeOutTarget = 1.1f;
constexpr float kFadeInTarget = -0.1f;
}  // namespace

void Fader::onEnable() {
    m_sceneLoaded = cc::ScopedSubscription<const cc::SceneInfo&>(
        engine().scenes().sceneLoaded(), [this](const cc::SceneInfo& s) { sceneLoaded(s); });
}

// The subscription's callback holds this, so it must not outlive the enabled time.
void Fader::onDisable() {
    m_sceneLoaded.reset();
}

void Fader::sceneLoaded(const cc::SceneInfo& /*scene*/) {
    isFadeIn = true;
}

void Fader::overlayDraw(cc::Overlay& overlay) {
    if (!start) return;
    // Draw first: each draw shows the opacity the previous one computed.
    cc::Color tint = overlay.color();
    tint.a = alpha;
    overlay.setColor(tint);
    overlay.drawTexture({0, 0, overlay.screenWidth(), overlay.screenHeight()},
                        cc::OverlayTexture::solid(fadeColor));

    const float target = isFadeIn ? kFadeInTarget : kFadeOutTarget;
    // At fadeDamp 0.5 and one draw per frame, the gap to 1.1 shrinks from 1.1 to 0.1 in about 4.8
    // s; clamp01 stops a long frame from overshooting.
    alpha = cc::lerp(alpha, target, cc::clamp01(fadeDamp * engine().deltaTime()));
    if (alpha >= 1 && !isFadeIn) {
        object().markPersistent();
    } else if (alpha <= 0 && isFadeIn) {
        object().destroy();
    }
}

void Fader::reflect(cc::Reflect<Fader>& r) {
    r.field("start", &Fader::start)
        .field("fadeDamp", &Fader::fadeDamp)
        .field("fadeScene", &Fader::fadeScene)
        .field("alpha", &Fader::alpha)
        .field("fadeColor", &Fader::fadeColor)
        .field("isFadeIn", &Fader::isFadeIn);
}

}  // namespace game
