/*
 * Draws a debugging panel and collider outlines over the game's frame, through a top layer
 * registered with the frame drawer for as long as the overlay lives. On each call the layer checks
 * whether the overlay is shown, then collects its text: frame timing, texture memory, the watched
 * animators' states and what lies under the pointer. The outlines are drawn while that text is
 * still being collected, and the panel and its lines go on last, so they cover any outline they
 * meet.
 */
#include "platform/runner/desktop/DebugOverlay.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/app/App.hpp"
#include "platform/app/Input.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/anim/Animator.hpp"
#include "platform/render/sdl/FrameDrawer.hpp"
#include "platform/render/sdl/TextRenderer.hpp"

namespace cc {

namespace {

constexpr Color kSolid{0.1f, 0.9f, 0.3f, 1};
constexpr Color kTrigger{1, 0.85f, 0.1f, 1};
constexpr Color kPanel{0, 0, 0, 0.6f};

// Clamping comes first because a value outside 0..1 would not fit a byte; rounding then picks the
// nearest step, so 0.6 gives 153 and 0.85 gives 217.
Uint8 toByte(float v) {
    return static_cast<Uint8>(std::lround(clamp01(v) * 255));
}

void setColor(SDL_Renderer& renderer, Color c) {
    SDL_SetRenderDrawColor(&renderer, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
}

// The object a press there would go to.
const GameObject* pickedAt(Engine& engine, Vec3 world) {
    return engine.pointer().world().objectAt(world);
}

}  // namespace

DebugOverlay::DebugOverlay(Engine& engine, FrameDrawer& drawer,
                           std::vector<std::string> watchedAnimators)
    : m_engine(engine), m_drawer(drawer), m_watched(std::move(watchedAnimators)) {
    // The layer captures this, so the overlay must stay at one address until the destructor
    // removes the layer, and the drawer must outlive it.
    m_layer = m_drawer.addTopLayer([this](SDL_Renderer& renderer) {
        if (m_shown) draw(renderer);
    });
}

DebugOverlay::~DebugOverlay() {
    m_drawer.removeTopLayer(m_layer);
}

void DebugOverlay::draw(SDL_Renderer& renderer) {
    std::vector<std::string> lines;
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%.1f fps  %.2f ms", static_cast<double>(m_stats.fps),
                  static_cast<double>(m_stats.frameMs));
    lines.emplace_back(buffer);
    const TextureStats t = m_drawer.textureStats();
    std::snprintf(buffer, sizeof buffer, "textures: %zu, %.1f of %.0f MB", t.count,
                  static_cast<double>(t.bytes) / (1 << 20),
                  static_cast<double>(t.budget) / (1 << 20));
    lines.emplace_back(buffer);
    // A name the graph doesn't find adds no line, so the panel shrinks while that object is
    // absent.
    for (const std::string& name : m_watched)
        if (GameObject* o = m_engine.graph().find(name)) {
            const Animator* animator = o->get<Animator>();
            const std::string state = animator ? animator->currentState() : "no animator";
            lines.push_back(name + ": " + (state.empty() ? std::string("no state") : state));
        }
    // Must run before the panel is sized, since it can append a line.
    outlineColliders(renderer, lines);

    constexpr float kLine = 22, kPad = 6;
    setColor(renderer, kPanel);
    // Four lines make it 6 * 2 + 22 * 4 = 100 high; the text width of 448 is 460 less the padding
    // on both sides.
    const SDL_FRect panel{0, 0, 460, kPad * 2 + kLine * static_cast<float>(lines.size())};
    SDL_RenderFillRectF(&renderer, &panel);
    for (std::size_t i = 0; i < lines.size(); ++i)
        m_drawer.text().draw(lines[i], 16, {kPad, kPad + kLine * static_cast<float>(i), 448, kLine},
                             TextAlignment::Left, {1, 1, 1, 1});
}

void DebugOverlay::outlineColliders(SDL_Renderer& renderer, std::vector<std::string>& lines) {
    const Camera* camera = m_engine.render().findMainCamera();
    // Without a main camera there are neither outlines nor an "under pointer" line.
    if (!camera) return;
    const Vec2 screen = m_engine.app().screenSize();
    const Vec3 pointer = m_engine.render().screenToWorld(m_engine.input().pointerPosition());
    std::vector<const GameObject*> under;
    // The object a press would reach goes first; the rest follow in the graph's order.
    if (const GameObject* top = pickedAt(m_engine, pointer)) under.push_back(top);
    m_engine.graph().forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            const auto* collider = dynamic_cast<const Collider*>(c.get());
            if (!collider) continue;
            const auto b = collider->bounds();
            if (!b) continue;
            // World y grows upwards and screen y downwards, so the top left corner pairs min.x
            // with max.y.
            const Vec2 topLeft = camera->worldToScreen({b->min.x, b->max.y, 0}, screen);
            const Vec2 bottomRight = camera->worldToScreen({b->max.x, b->min.y, 0}, screen);
            setColor(renderer, collider->isTrigger ? kTrigger : kSolid);
            const SDL_FRect r{topLeft.x, topLeft.y, bottomRight.x - topLeft.x,
                              bottomRight.y - topLeft.y};
            SDL_RenderDrawRectF(&renderer, &r);
            // The search keeps an object with several colliders, or the one already put first,
            // from being named twice.
            if (b->containsXY(pointer.xy()) &&
                std::find(under.begin(), under.end(), &o) == under.end())
                under.push_back(&o);
        }
    });
    std::string names = "under pointer:";
    for (const GameObject* o : under) names += " " + o->name();
    if (under.empty()) names += " nothing";
    lines.push_back(names);
}

}  // namespace cc
