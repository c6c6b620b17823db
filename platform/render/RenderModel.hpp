#pragma once

#include <string>
#include <vector>

#include "platform/core/HierarchyList.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/render/Overlay.hpp"
#include "platform/render/PictureStore.hpp"
#include "platform/render/SpriteCatalog.hpp"
#include "platform/render/anim/AnimationLibrary.hpp"
#include "platform/render/ui/UiRouter.hpp"

namespace cc {

class Animator;
class Camera;
class Component;
class Core;
class GameObject;
class ParticleEffect;
class TypeRegistry;

// The state of everything drawn: the main camera, the sprite catalog, the UI
// and the overlay, animators and particles. Drawing itself is a back end's.
class RenderModel {
public:
    explicit RenderModel(Core& core) : m_core(core), m_ui(core) {}
    // Animators, then particle effects.
    void advanceAnimators(float dt);
    // The particle effects on active objects, in hierarchy order, enabled or not.
    [[nodiscard]] const std::vector<ParticleEffect*>& particleEffects();
    // Starts the overlay's frame (its commands are cleared).
    void beginDraw();
    void endDraw();
    [[nodiscard]] Overlay& overlay() { return m_overlay; }
    [[nodiscard]] SpriteCatalog& sprites() { return m_sprites; }
    // Pictures made at run time (downloads), named by raw images.
    [[nodiscard]] PictureStore& pictures() { return m_pictures; }
    [[nodiscard]] const PictureStore& pictures() const { return m_pictures; }
    [[nodiscard]] AnimationLibrary& animations() { return m_animations; }
    // Sprites a scene about to be loaded will draw, at their size in world
    // units: the drawer rasterises them a few a frame, ahead of the load.
    struct WantedSprite {
        std::string name;
        Vec2 worldSize;   // a sprite in the world, drawn at the camera's scale
        Vec2 screenSize;  // or a UI image, in pixels
    };
    [[nodiscard]] std::vector<WantedSprite>& wantedSprites() { return m_wanted; }
    [[nodiscard]] UiRouter& ui() { return m_ui; }
    // The first active, enabled camera (the one tagged "MainCamera" if any);
    // throws MissingObject when the scene has none.
    [[nodiscard]] Camera& mainCamera() const;
    [[nodiscard]] Camera* findMainCamera() const;
    // Cameras call this when they are enabled or disabled.
    void forgetMainCamera() { m_mainCamera = {}; }
    // The pointer (or any screen point) in world coordinates at z = 0.
    [[nodiscard]] Vec3 screenToWorld(Vec2 screen) const;
    [[nodiscard]] Vec2 worldToScreen(Vec3 world) const;
    // Where an object is on the screen: the centre of a UI element's
    // rectangle, or a world object's position.
    [[nodiscard]] Vec2 screenPointOf(const GameObject& object) const;

private:
    Core& m_core;
    Overlay m_overlay;
    SpriteCatalog m_sprites;
    PictureStore m_pictures;
    AnimationLibrary m_animations;
    UiRouter m_ui;
    std::vector<WantedSprite> m_wanted;
    mutable ComponentRef<Camera> m_mainCamera;
    HierarchyList<Animator> m_animators;
    std::vector<Animator*> m_animating;  // this frame's, reused
    HierarchyList<ParticleEffect> m_effects;
};

void registerRenderTypes(TypeRegistry& registry);

}  // namespace cc
