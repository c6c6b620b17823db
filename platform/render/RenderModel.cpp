#include "platform/render/RenderModel.hpp"

#include "platform/app/App.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/ui/Image.hpp"

namespace cc {

bool RenderModel::routePointer() { return false; }
void RenderModel::advanceAnimators(float /*dt*/) {}
void RenderModel::beginDraw() {}
void RenderModel::endDraw() {}

Camera* RenderModel::findMainCamera() const {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    m_engine.graph().forEachObject([&](GameObject& o) {
        if (tagged || !o.activeInHierarchy()) return;
        if (auto* c = o.get<Camera>(); c && c->enabled()) {
            if (!first) first = c;
            if (o.tag() == "MainCamera") tagged = c;
        }
    });
    return tagged ? tagged : first;
}

Camera& RenderModel::mainCamera() const {
    if (Camera* c = findMainCamera()) return *c;
    throw MissingObject("no main camera in the scene");
}

Vec3 RenderModel::screenToWorld(Vec2 screen) const {
    Vec3 w = mainCamera().screenToWorld(screen, m_engine.app().screenSize());
    w.z = 0;
    return w;
}

Vec2 RenderModel::worldToScreen(Vec3 world) const {
    return mainCamera().worldToScreen(world, m_engine.app().screenSize());
}

void registerRenderTypes(TypeRegistry& registry) {
    registry.add<SpriteRenderer>();
    registry.add<Camera>();
    registry.add<Image>();
}

}  // namespace cc
