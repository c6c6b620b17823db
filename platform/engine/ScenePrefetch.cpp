/*
 * Builds a scene without entering it, walks its objects and leaves a list of sprites with their
 * sizes in the render model. World sprites are listed by world size and UI images by screen size,
 * the other size staying default. The staged objects live only until the walk ends.
 */
#include "platform/engine/ScenePrefetch.hpp"

#include <cmath>
#include <functional>

#include "platform/core/SceneLoader.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/ui/Canvas.hpp"
#include "platform/render/ui/Image.hpp"
#include "platform/render/ui/UiLayout.hpp"

namespace cc {

void prefetchScene(Engine& engine, int buildIndex) {
    const std::optional<std::string> file = engine.scenes().fileOf(buildIndex);
    if (!file) return;
    StagedScene staged;
    try {
        staged = buildScene(engine.core(), *file);
    } catch (const SceneError&) {
        return;  // the load itself reports every error of the file
    }
    std::vector<RenderModel::WantedSprite>& wanted = engine.render().wantedSprites();
    // Cleared only once the build has succeeded; an unknown index or a failed build leaves the
    // earlier list alone.
    wanted.clear();
    const auto want = [&wanted](const std::string& name, Vec2 world, Vec2 screen) {
        // Sizes count as well as names: one sprite drawn at two sizes gives two entries, while
        // exact repeats are dropped.
        for (const auto& w : wanted)
            if (w.name == name && w.worldSize.x == world.x && w.worldSize.y == world.y &&
                w.screenSize.x == screen.x && w.screenSize.y == screen.y)
                return;
        wanted.push_back({name, world, screen});
    };
    const std::function<void(GameObject&)> visit = [&](GameObject& o) {
        for (const auto& c : o.components()) {
            if (const auto* renderer = dynamic_cast<const SpriteRenderer*>(c.get());
                renderer && !renderer->sprite.empty()) {
                // Mirroring must not give a negative size: width 2 at scale -1.5 is wanted as 3.
                const Vec3 scale = o.lossyScale();
                const Vec2 size = renderer->size();
                want(renderer->sprite.name,
                     {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)}, {});
            } else if (const auto* image = dynamic_cast<const Image*>(c.get());
                       image && !image->sprite.empty() && canvasOf(o)) {
                const Rect r = screenRect(*image);
                want(image->sprite.name, {}, {r.width, r.height});
            }
        }
        // Activity is not tested, so sprites on inactive objects are listed as well.
        for (GameObject* child : o.children()) visit(*child);
    };
    for (GameObject* root : staged.roots) visit(*root);
    engine.graph().discard(staged.roots);
}

}  // namespace cc
