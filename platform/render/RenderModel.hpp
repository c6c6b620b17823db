#pragma once

#include "platform/render/Overlay.hpp"
#include "platform/render/SpriteCatalog.hpp"

namespace cc {

class Camera;
class Engine;
class TypeRegistry;

// The state of everything drawn: the main camera, the sprite catalog, the UI
// and the overlay, animators. Drawing itself is a back end's.
class RenderModel {
public:
    explicit RenderModel(Engine& engine) : m_engine(engine) {}
    // Routes a press to the UI first; true if the UI took it.
    bool routePointer();
    void advanceAnimators(float dt);
    void beginDraw();
    void endDraw();
    [[nodiscard]] Overlay& overlay() { return m_overlay; }
    [[nodiscard]] SpriteCatalog& sprites() { return m_sprites; }
    // The first active, enabled camera (the one tagged "MainCamera" if any);
    // throws MissingObject when the scene has none.
    [[nodiscard]] Camera& mainCamera() const;
    [[nodiscard]] Camera* findMainCamera() const;
    // The pointer (or any screen point) in world coordinates at z = 0.
    [[nodiscard]] Vec3 screenToWorld(Vec2 screen) const;
    [[nodiscard]] Vec2 worldToScreen(Vec3 world) const;

private:
    Engine& m_engine;
    Overlay m_overlay;
    SpriteCatalog m_sprites;
};

void registerRenderTypes(TypeRegistry& registry);

}  // namespace cc
