#include "platform/runner/Monkey.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "platform/core/GameObject.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/PointerPath.hpp"
#include "platform/engine/WorldPointer.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/RenderModel.hpp"
#include "platform/render/ui/Button.hpp"
#include "platform/render/ui/UiGraphic.hpp"
#include "platform/runner/ScriptPlayer.hpp"

namespace cc {

namespace {

constexpr float kWorldHalfWidth = 7.5f, kWorldHalfHeight = 5.0f;
// Of each gesture: aimed at a live drag, else (up to the second share) at
// something that takes a tap, else anywhere.
constexpr double kAimedDrags = 0.45, kAimedTapsUpTo = 0.65;
// A quick child's run: more of the gestures aimed, the drags fast and no
// pauses, so that a step done before the stage is ready for it is tried.
// Every third seed plays one.
constexpr std::uint32_t kQuickEvery = 3;
constexpr double kQuickAimedDrags = 0.6, kQuickAimedTapsUpTo = 0.9;
// Of the aimed taps, while something covers a live drag: on what covers it.
constexpr double kCovers = 0.7;
// Of the aimed drags: let go at a wrong place.
constexpr double kWrongPlace = 0.15;
// How far off its place an aimed drop lets go, in world units.
constexpr double kDropSigma = 0.3;

std::string point(Vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f,%.2f", p.x, p.y);
    return text;
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

bool onScreen(Vec3 p) {
    return std::fabs(p.x) <= kWorldHalfWidth && std::fabs(p.y) <= kWorldHalfHeight;
}

bool takesPointer(const GameObject& o) {
    for (const auto& c : o.components())
        if (!c->removed() && c->handlesPointer()) return true;
    return false;
}

}  // namespace

Monkey::Monkey(Engine& engine, MonkeyPlay play, LiveDrags liveDrags)
    : m_engine(engine),
      m_play(play),
      m_liveDrags(std::move(liveDrags)),
      m_random(play.seed),
      m_quick(play.seed % kQuickEvery == 0) {}

// The engine's 32-bit draws are the same with every standard library; its
// distributions are not.
double Monkey::uniform() {
    return (static_cast<double>(m_random()) + 0.5) / 4294967296.0;
}

double Monkey::between(double low, double high) {
    return low + (high - low) * uniform();
}

std::size_t Monkey::pick(std::size_t count) {
    return std::min(count - 1, static_cast<std::size_t>(uniform() * static_cast<double>(count)));
}

// Box-Muller, as the child's hand draws its misses.
Vec2 Monkey::gaussian(double sigma) {
    const double radius = sigma * std::sqrt(-2.0 * std::log(uniform()));
    const double angle = 2.0 * 3.14159265358979323846 * uniform();
    return {static_cast<float>(radius * std::cos(angle)),
            static_cast<float>(radius * std::sin(angle))};
}

ScriptCommand Monkey::command(ScriptCommand::Kind kind, std::string text) {
    ScriptCommand c;
    c.kind = kind;
    c.line = m_played;
    c.text = std::move(text);
    return c;
}

void Monkey::noteScene() {
    const std::string& scene = m_engine.scenes().activeSceneName();
    if (scene == m_scene) return;
    m_scene = scene;
    m_engine.log().info("monkey: scene " + scene);
}

std::vector<ScriptCommand> Monkey::next() {
    if (m_played >= m_play.events) return {};
    ++m_played;
    noteScene();
    std::vector<ScriptCommand> gesture;
    // Without a camera nothing can be aimed at, nor played at a point.
    if (m_engine.render().findMainCamera()) {
        const double kind = uniform();
        if (kind < (m_quick ? kQuickAimedDrags : kAimedDrags)) {
            const std::vector<LiveDrag> drags = pressableDrags();
            if (!drags.empty()) gesture = aimedDrag(drags[pick(drags.size())]);
        } else if (kind < (m_quick ? kQuickAimedTapsUpTo : kAimedTapsUpTo)) {
            // A door or lid over something a child could carry is the likeliest tap.
            const std::vector<TapTarget> covers = coversOfDrags();
            const std::vector<TapTarget> taps =
                !covers.empty() && uniform() < kCovers ? covers : tapTargets();
            if (!taps.empty()) gesture = aimedTap(taps[pick(taps.size())]);
        }
        if (gesture.empty()) gesture = anywhere();
    } else {
        ScriptCommand wait = command(ScriptCommand::Kind::Wait, "wait 0.50");
        wait.seconds = 0.5;
        gesture.push_back(wait);
    }
    std::string said = "monkey: " + std::to_string(m_played);
    for (const ScriptCommand& c : gesture) said += (&c == &gesture.front() ? " " : "; ") + c.text;
    m_engine.log().info(said);
    return gesture;
}

std::vector<LiveDrag> Monkey::liveDrags() {
    if (!m_liveDrags) return {};
    try {
        return m_liveDrags(m_engine);
    } catch (const std::exception& e) {
        m_engine.log().error(std::string("monkey: the live drags could not be listed: ") +
                             e.what());
        return {};
    }
}

// What lies over the grip of a live drag and takes the press there, itself
// no drag: a closed door, a lid.
std::vector<Monkey::TapTarget> Monkey::coversOfDrags() {
    std::vector<TapTarget> covers;
    std::vector<const Collider*> seen;
    const WorldPointer& world = m_engine.pointer().world();
    for (const LiveDrag& d : liveDrags()) {
        const Collider* top = onScreen(d.grip) ? world.colliderAt(d.grip) : nullptr;
        if (!top || &top->object() == d.object || takesPointer(top->object()) ||
            std::find(seen.begin(), seen.end(), top) != seen.end())
            continue;
        seen.push_back(top);
        const std::optional<Bounds> bounds = top->bounds();
        // Where the covered thing is: the tap there reaches the cover.
        const Vec3 size = bounds ? bounds->size() : Vec3{};
        covers.push_back({d.grip, {std::min(size.x / 2, 0.3f), std::min(size.y / 2, 0.3f)}});
    }
    return covers;
}

// The live drags whose grip a press would reach: nothing else lies over it.
std::vector<LiveDrag> Monkey::pressableDrags() {
    std::vector<LiveDrag> drags = liveDrags();
    const WorldPointer& world = m_engine.pointer().world();
    drags.erase(std::remove_if(drags.begin(), drags.end(),
                               [&](const LiveDrag& d) {
                                   return !onScreen(d.grip) || world.objectAt(d.grip) != d.object;
                               }),
                drags.end());
    return drags;
}

std::vector<Monkey::TapTarget> Monkey::tapTargets() {
    std::vector<TapTarget> targets;
    const WorldPointer& world = m_engine.pointer().world();
    // Colliders a stage looks under a tap for; the drags are aimed at apart.
    m_engine.graph().forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroyed() || takesPointer(o)) return;
        for (const auto& c : o.components()) {
            const auto* collider = dynamic_cast<const Collider*>(c.get());
            if (!collider || collider->removed() || collider->isTrigger ||
                !collider->isActiveAndEnabled())
                continue;
            const std::optional<Bounds> bounds = collider->bounds();
            if (!bounds || !onScreen(bounds->center()) ||
                world.colliderAt(bounds->center()) != collider)
                continue;
            const Vec3 size = bounds->size();
            targets.push_back({bounds->center(), {size.x / 2, size.y / 2}});
        }
    });
    // Buttons a press at their middle would reach.
    RenderModel& render = m_engine.render();
    const std::vector<UiGraphic*> graphics = render.ui().graphicsInDrawOrder();
    std::vector<const Button*> seen;
    for (const UiGraphic* g : graphics) {
        const Button* button = UiRouter::buttonFor(*g);
        if (!button || std::find(seen.begin(), seen.end(), button) != seen.end()) continue;
        const Vec2 middle = render.screenPointOf(g->object());
        const UiGraphic* top = render.ui().hitTest(middle);
        if (!top || UiRouter::buttonFor(*top) != button) continue;
        seen.push_back(button);
        targets.push_back({render.screenToWorld(middle), {0.1f, 0.1f}});
    }
    return targets;
}

// Pressed at the grip, let go where the object's place puts the grip, a
// little off; now and then at another thing's place or anywhere. A tool
// that is worked where it lies is scrubbed there.
std::vector<ScriptCommand> Monkey::aimedDrag(const LiveDrag& drag) {
    using K = ScriptCommand::Kind;
    std::vector<ScriptCommand> gesture;
    const Vec2 from = drag.grip.xy();
    if (!drag.place && uniform() < 0.5) {
        gesture = sweep(from);
        maybeWait(gesture);
        return gesture;
    }
    if (!drag.place) {
        ScriptCommand scrub = command(K::Scrub, "");
        scrub.a.world = from;
        scrub.delta = {static_cast<float>(between(0.2, 1.2)), static_cast<float>(between(0, 0.6))};
        scrub.seconds = between(0.5, 3);
        scrub.text = "scrub " + point(from) + " " + number(scrub.delta.x) + " " +
                     number(scrub.delta.y) + " " + number(scrub.seconds);
        gesture.push_back(scrub);
        maybeWait(gesture);
        return gesture;
    }
    Vec2 to = drag.place->xy();
    if (uniform() < kWrongPlace)
        to = drag.otherPlaces.empty() ? anyPoint()
                                      : drag.otherPlaces[pick(drag.otherPlaces.size())].xy();
    const Vec2 grip = from - drag.object->position().xy();
    to = to + grip + gaussian(kDropSigma);
    ScriptCommand d = command(K::Drag, "");
    d.a.world = from;
    d.b.world = to;
    d.seconds = m_quick ? between(0.1, 0.35) : between(0.2, 0.9);
    d.text = "drag " + point(from) + " " + point(to) + " " + number(d.seconds);
    gesture.push_back(d);
    maybeWait(gesture);
    return gesture;
}

// A tool taken somewhere near and worked there: back and forth between two
// points around a middle, a few times, then let go.
std::vector<ScriptCommand> Monkey::sweep(Vec2 from) {
    using K = ScriptCommand::Kind;
    std::vector<ScriptCommand> gesture;
    ScriptCommand press = command(K::Press, "press " + point(from));
    press.a.world = from;
    gesture.push_back(press);
    const Vec2 middle{
        std::clamp(from.x + static_cast<float>(between(-3, 3)), -kWorldHalfWidth, kWorldHalfWidth),
        std::clamp(from.y + static_cast<float>(between(-3, 3)), -kWorldHalfHeight,
                   kWorldHalfHeight)};
    const Vec2 reach{static_cast<float>(between(0, 1.2)), static_cast<float>(between(0, 1.2))};
    const int strokes = 4 + static_cast<int>(pick(9));
    for (int i = 0; i < strokes; ++i) {
        const Vec2 to = i % 2 == 0 ? middle + reach : middle - reach;
        ScriptCommand move = command(K::Move, "");
        move.a.world = to;
        move.seconds = between(0.1, 0.35);
        move.text = "move " + point(to) + " " + number(move.seconds);
        gesture.push_back(move);
    }
    gesture.push_back(command(K::Release, "release"));
    return gesture;
}

std::vector<ScriptCommand> Monkey::aimedTap(const TapTarget& target) {
    const Vec2 at{target.at.x + static_cast<float>(between(-0.6, 0.6)) * target.spread.x,
                  target.at.y + static_cast<float>(between(-0.6, 0.6)) * target.spread.y};
    ScriptCommand tap = command(ScriptCommand::Kind::Tap, "tap " + point(at));
    tap.a.world = at;
    std::vector<ScriptCommand> gesture{tap};
    maybeWait(gesture);
    return gesture;
}

// A pause after an aimed gesture now and then: many steps open only once
// an animation has played.
void Monkey::maybeWait(std::vector<ScriptCommand>& gesture) {
    if (m_quick || uniform() >= 0.5) return;
    const double seconds = between(0.1, 1.5);
    ScriptCommand wait = command(ScriptCommand::Kind::Wait, "wait " + number(seconds));
    wait.seconds = seconds;
    gesture.push_back(wait);
}

// A little beyond the world's edges too: letterbox bars get tapped.
Vec2 Monkey::anyPoint() {
    return {static_cast<float>(between(-kWorldHalfWidth - 0.5, kWorldHalfWidth + 0.5)),
            static_cast<float>(between(-kWorldHalfHeight - 0.5, kWorldHalfHeight + 0.5))};
}

std::vector<ScriptCommand> Monkey::anywhere() {
    using K = ScriptCommand::Kind;
    std::vector<ScriptCommand> gesture;
    const double kind = uniform();
    if (kind < 0.40) {
        ScriptCommand tap = command(K::Tap, "");
        tap.a.world = anyPoint();
        tap.text = "tap " + point(tap.a.world);
        gesture.push_back(tap);
    } else if (kind < 0.65) {
        ScriptCommand d = command(K::Drag, "");
        d.a.world = anyPoint();
        d.b.world = anyPoint();
        d.seconds = between(0.05, 0.8);
        d.text = "drag " + point(d.a.world) + " " + point(d.b.world) + " " + number(d.seconds);
        gesture.push_back(d);
    } else if (kind < 0.75) {
        ScriptCommand scrub = command(K::Scrub, "");
        scrub.a.world = anyPoint();
        scrub.delta = {static_cast<float>(between(0, 2)), static_cast<float>(between(0, 2))};
        scrub.seconds = between(0.1, 1.0);
        scrub.text = "scrub " + point(scrub.a.world) + " " + number(scrub.delta.x) + " " +
                     number(scrub.delta.y) + " " + number(scrub.seconds);
        gesture.push_back(scrub);
    } else if (kind < 0.82) {
        ScriptCommand press = command(K::Press, "");
        press.a.world = anyPoint();
        press.text = "press " + point(press.a.world);
        ScriptCommand move = command(K::Move, "");
        move.a.world = anyPoint();
        move.seconds = between(0.05, 0.5);
        move.text = "move " + point(move.a.world) + " " + number(move.seconds);
        gesture.push_back(press);
        gesture.push_back(move);
        gesture.push_back(command(K::Release, "release"));
    } else if (kind < 0.86) {
        gesture.push_back(command(K::KeyBack, "key back"));
    } else {
        ScriptCommand wait = command(K::Wait, "");
        wait.seconds = between(0.02, 1.5);
        wait.text = "wait " + number(wait.seconds);
        gesture.push_back(wait);
    }
    return gesture;
}

std::unique_ptr<ScriptPlayer> makeMonkeyPlayer(Engine& engine, MonkeyPlay play, LiveDrags liveDrags,
                                               int fps) {
    auto player =
        std::make_unique<ScriptPlayer>(engine, std::vector<ScriptCommand>{}, "monkey", fps);
    auto monkey = std::make_shared<Monkey>(engine, play, std::move(liveDrags));
    player->setMore([monkey] { return monkey->next(); });
    return player;
}

}  // namespace cc
