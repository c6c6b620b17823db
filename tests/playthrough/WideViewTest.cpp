// A screen wider or taller than 3:2 shows more than the 15 x 10 world: up to
// about 12.4 units each side of the centre at 21:9, 5.7 above and below at
// 4:3. Whatever a scene keeps out of the world until it needs it (a thing
// waiting to slide in, a piece put away when done) must wait beyond that, or
// be hidden while it waits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/Game.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/ui/Image.hpp"
#include "platform/render/ui/UiLayout.hpp"
#include "platform/runner/GameRun.hpp"
#include "platform/runner/ScriptPlayer.hpp"

namespace {

// Around the camera: the world every screen shows, and what the widest and
// the tallest screens show besides (a little margin on both).
constexpr float kWorldHalfWidth = 7.5f, kWorldHalfHeight = 5.0f;
constexpr float kWideHalfWidth = 12.5f, kTallHalfHeight = 5.8f;
// A picture that has not moved for this long is waiting, not passing by.
constexpr int kStillFrames = 30;

// A UI image over the whole 15 x 10 world (canvas units, 100 to a unit) is a
// shade or a catch-all button: it must reach the edges of those screens too.
bool covers(const cc::Rect& r, float halfWidth, float halfHeight) {
    return r.x <= -halfWidth && r.y <= -halfHeight && r.x + r.width >= halfWidth &&
           r.y + r.height >= halfHeight;
}

bool overlaps(const cc::Bounds& b, float halfWidth, float halfHeight) {
    return b.min.x < halfWidth && b.max.x > -halfWidth && b.min.y < halfHeight &&
           b.max.y > -halfHeight;
}

bool sameBox(const cc::Bounds& a, const cc::Bounds& b) {
    constexpr float kEps = 1e-4f;
    return std::fabs(a.min.x - b.min.x) < kEps && std::fabs(a.min.y - b.min.y) < kEps &&
           std::fabs(a.max.x - b.max.x) < kEps && std::fabs(a.max.y - b.max.y) < kEps;
}

std::string pathOf(const cc::GameObject& o) {
    std::string path = o.name();
    for (const cc::GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Pictures drawn wholly outside the world where a wide or a tall screen shows
// them, that wait there (still for half a second), or that appear or vanish
// there (a slide in from, or out to, a point too near); and shades that
// cover the world but not those screens. Each object once, with its scene.
class WaitingInView {
public:
    void look(cc::Engine& engine) {
        const std::string& scene = engine.scenes().activeSceneName();
        if (scene != m_scene) {
            m_scene = scene;
            m_drawn.clear();
            m_inBand.clear();
        }
        const cc::Camera* camera = engine.render().findMainCamera();
        if (!camera) return;
        const cc::Vec3 c = camera->object().position();
        std::set<std::uint64_t> drawn;
        std::map<std::uint64_t, InBand> inBand;
        engine.graph().forEachObject([&](cc::GameObject& o) {
            if (!o.activeInHierarchy()) return;
            for (const auto& component : o.components()) {
                if (const auto* image = dynamic_cast<const cc::Image*>(component.get());
                    image && image->enabled() && !image->removed()) {
                    const cc::Rect r = cc::canvasRect(*image);
                    if (covers(r, kWorldHalfWidth * 100, kWorldHalfHeight * 100) &&
                        !(covers(r, kWideHalfWidth * 100, kWorldHalfHeight * 100) &&
                          covers(r, kWorldHalfWidth * 100, kTallHalfHeight * 100)))
                        found.insert(scene + ": " + pathOf(o) + " covers only the world");
                }
                const auto* r = dynamic_cast<const cc::SpriteRenderer*>(component.get());
                if (!r || !r->enabled() || r->removed() || r->sprite.empty() || r->color.a <= 0)
                    continue;
                const std::uint64_t key = r->id().serial;
                drawn.insert(key);
                const cc::Vec2 half = r->size() * 0.5f;
                cc::Bounds box = cc::worldBoxOf(o, {0, 0, 0}, {half.x, half.y, 0});
                box.min = box.min - c;
                box.max = box.max - c;
                if (overlaps(box, kWorldHalfWidth, kWorldHalfHeight) ||
                    (!overlaps(box, kWideHalfWidth, kWorldHalfHeight) &&
                     !overlaps(box, kWorldHalfWidth, kTallHalfHeight)))
                    continue;
                InBand now{box, 1, pathOf(o)};
                if (auto it = m_inBand.find(key);
                    it != m_inBand.end() && sameBox(it->second.box, box))
                    now.stillFrames = it->second.stillFrames + 1;
                if (now.stillFrames == kStillFrames)
                    found.insert(scene + ": " + now.path + " waits");
                if (!m_drawn.contains(key)) found.insert(scene + ": " + now.path + " appears");
                inBand.emplace(key, std::move(now));
            }
        });
        for (const auto& [key, was] : m_inBand)
            if (!drawn.contains(key)) found.insert(scene + ": " + was.path + " vanishes");
        m_drawn = std::move(drawn);
        m_inBand = std::move(inBand);
    }

    std::set<std::string> found;

private:
    struct InBand {
        cc::Bounds box;
        int stillFrames = 0;
        std::string path;
    };

    std::string m_scene;
    std::set<std::uint64_t> m_drawn;
    std::map<std::uint64_t, InBand> m_inBand;
};

std::string listed(const std::set<std::string>& found) {
    std::string list;
    for (const std::string& f : found) list += "  " + f + "\n";
    return list;
}

// The check itself, on a thing that waits, slides in or out along a path
// that starts or ends too near, or keeps clear.
TEST(WideView, TheCheckSeesWhatWaitsOrComesAndGoesBesideTheWorld) {
    struct Case {
        const char* what;
        cc::Vec3 from, to;  // over a second, after half a second at `from`
        bool hideAtEnd;
        bool seen;
    };
    const Case cases[] = {
        {"waits beside the world at 21:9", {10, 0, 0}, {10, 0, 0}, false, true},
        {"waits under the world at 4:3", {0, -5.6f, 0}, {0, -5.6f, 0}, false, true},
        {"waits beyond the widest screen", {14, 0, 0}, {14, 0, 0}, false, false},
        {"waits below the tallest screen", {0, -6.5f, 0}, {0, -6.5f, 0}, false, false},
        {"slides in from beyond the widest screen", {14, 0, 0}, {3, 0, 0}, false, false},
        {"slides out too near, then hides", {3, 0, 0}, {9, 0, 0}, true, true},
        {"slides out far enough, then hides", {3, 0, 0}, {14, 0, 0}, true, false},
        {"stays in the world", {3, 2, 0}, {3, 2, 0}, false, false},
    };
    for (const Case& c : cases) {
        cc::Engine engine;
        engine.log().setEcho(false);
        engine.graph().create("Main Camera").add<cc::Camera>();
        cc::GameObject& thing = engine.graph().create("Thing");
        auto& picture = thing.add<cc::SpriteRenderer>();
        picture.sprite = {"unit"};
        picture.drawSize = {1, 1};
        WaitingInView waiting;
        const auto frame = [&](cc::Vec3 at) {
            thing.setPosition(at);
            engine.step();
            waiting.look(engine);
        };
        for (int i = 0; i < 30; ++i) frame(c.from);
        for (int i = 1; i <= 60; ++i)
            frame(c.from + (c.to - c.from) * (static_cast<float>(i) / 60));
        if (c.hideAtEnd) picture.setEnabled(false);
        for (int i = 0; i < 5; ++i) frame(c.to);
        EXPECT_EQ(!waiting.found.empty(), c.seen) << c.what << "\n" << listed(waiting.found);
    }
}

// The whole game as tests/playthrough/game.txt plays it, looked at after
// every frame: the splash, the menu with its exit dialog and privacy notice,
// the loading screens, the four stages, the parent gate and the end dialog.
TEST(WideView, NothingWaitsOrComesAndGoesWhereAWideOrATallScreenShowsIt) {
    cc::Options options;
    options.headless = true;
    options.mute = true;
    options.fresh = true;
    options.dataDir = CC_SOURCE_DIR;
    options.seed = 1;
    options.script = std::string(CC_SOURCE_DIR) + "/tests/playthrough/game.txt";
    cc::GameRun::Settings quiet;
    quiet.echo = cc::LogEcho::Nothing;
    cc::GameRun run(options, game::definition(), quiet);
    WaitingInView waiting;
    while (run.runFrame()) waiting.look(run.engine());
    run.quit();
    ASSERT_TRUE(run.script()->finished() && !run.script()->failed()) << run.script()->failure();
    EXPECT_TRUE(waiting.found.empty()) << "beside or above the world:\n" << listed(waiting.found);
}

}  // namespace
