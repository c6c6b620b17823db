/*
 * Steps animators and particle effects by dt, opens the overlay's frame with the current screen
 * size and pointer state, and converts points between screen and world. Both conversions go
 * through mainCamera(), which throws when findMainCamera() returns null. That lookup keeps its
 * last answer in a mutable member, so const queries can share it.
 */
#include "platform/render/RenderModel.hpp"

#include "platform/app/App.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/anim/Animator.hpp"
#include "platform/render/ui/Button.hpp"
#include "platform/render/ui/Canvas.hpp"
#include "platform/render/ui/Image.hpp"
#include "platform/render/ui/RawImage.hpp"
#include "platform/render/ui/Text.hpp"
#include "platform/render/ui/UiLayout.hpp"

namespace cc {

void RenderModel::advanceAnimators(float dt) {
    // Chosen first: an animation event may add, remove, enable or disable
    // animators, and only those animating at the start animate this frame.
    m_animating.clear();
    for (Animator* a : m_animators.onActiveObjects(m_core))
        if (a->isActiveAndEnabled()) m_animating.push_back(a);
    // Checked again because an event raised by an earlier animator may have disabled this one
    // after it was chosen.
    for (Animator* a : m_animating)
        if (a->isActiveAndEnabled()) m_core.guard(a, "animate", [&] { a->advance(dt); });
    // Effects come after the animators, so a change these make to an effect's enabled state counts
    // in the same step.
    for (ParticleEffect* e : particleEffects())
        if (e->isActiveAndEnabled()) e->simulate(dt);
}

const std::vector<ParticleEffect*>& RenderModel::particleEffects() {
    return m_effects.onActiveObjects(m_core);
}

void RenderModel::beginDraw() {
    const Input& input = m_core.service<Input>();
    m_overlay.beginFrame(
        m_core.service<App>().screenSize(),
        {input.pointerPosition(), input.wentDown(), input.held(), input.released()});
}

void RenderModel::endDraw() {}

Camera* RenderModel::findMainCamera() const {
    // Every UI rectangle and pointer conversion asks, many times a frame: the
    // walk runs again only after a camera was enabled or disabled.
    if (Camera* cached = m_mainCamera.get(); cached && cached->isActiveAndEnabled()) return cached;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    m_core.graph().forEachObject([&](GameObject& o) {
        // The callback cannot end the walk, so once a tagged camera is found the remaining objects
        // are skipped here.
        if (tagged || !o.activeInHierarchy()) return;
        if (auto* c = o.get<Camera>(); c && c->enabled()) {
            if (!first) first = c;
            if (o.tag() == "MainCamera") tagged = c;
        }
    });
    // An untagged camera is used only when no active, enabled one is tagged; the first in the walk
    // wins in either group.
    Camera* found = tagged ? tagged : first;
    // With no camera found the reference is emptied, so the next call walks the graph again.
    m_mainCamera = found ? ComponentRef<Camera>(*found) : ComponentRef<Camera>();
    return found;
}

Camera& RenderModel::mainCamera() const {
    if (Camera* c = findMainCamera()) return *c;
    throw MissingObject("no main camera in the scene");
}

Vec3 RenderModel::screenToWorld(Vec2 screen) const {
    Vec3 w = mainCamera().screenToWorld(screen, m_core.service<App>().screenSize());
    w.z = 0;
    return w;
}

Vec2 RenderModel::worldToScreen(Vec3 world) const {
    return mainCamera().worldToScreen(world, m_core.service<App>().screenSize());
}

Vec2 RenderModel::screenPointOf(const GameObject& object) const {
    // A UI graphic outside any canvas falls through and is placed like a world object.
    if (const auto* graphic = object.get<UiGraphic>(); graphic && canvasOf(object))
        return screenRect(*graphic).center();
    return worldToScreen(object.position());
}

void registerRenderTypes(TypeRegistry& registry) {
    registry.add<SpriteRenderer>();
    registry.add<Camera>();
    registry.add<Canvas>();
    registry.add<Image>();
    registry.add<RawImage>();
    registry.add<Text>();
    registry.add<Button>();
    registry.add<Animator>();
    registry.add<ParticleEffect>();
}

}  // namespace cc
