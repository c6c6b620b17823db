#include "frame/IdleHint.hpp"

#include <algorithm>
#include <cmath>

#include "frame/DragGesture.hpp"
#include "frame/PointingHand.hpp"
#include "frame/StageDrag.hpp"
#include "platform/core/Names.hpp"
#include "platform/core/Timeline.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/PointerPath.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Tweens.hpp"
#include "services/parentgate/ParentGate.hpp"

namespace game {

namespace {

// Looking the scene over is a walk of it: twice a second is soon enough.
constexpr double kLookEvery = 0.5;
constexpr float kTapTime = 0.35f, kTapScale = 0.86f;
constexpr float kDragTime = 1.2f;
// A hand pointing up at something this low would hang off the screen's
// bottom edge, one pointing down at something this high off its top: it turns over.
constexpr float kLowestUp = -3.6f, kHighestDown = 3.0f;

bool showing(const cc::SpriteRenderer& picture) {
    return picture.enabled() && picture.color.a > 0 && picture.object().activeInHierarchy();
}

// The point of the object a finger touches: the middle of its collider.
std::optional<cc::Vec3> touchPoint(const cc::GameObject& o) {
    const auto* collider = o.get<cc::Collider>();
    if (!collider) return std::nullopt;
    const std::optional<cc::Bounds> bounds = collider->bounds();
    if (!bounds) return std::nullopt;
    return bounds->center();
}

}  // namespace

void IdleHint::start() {
    m_lastTouch = engine().timeline().now();
    m_restRotation = object().rotation();
    object().component<cc::SpriteRenderer>().setEnabled(false);
}

void IdleHint::onDisable() {
    if (m_shown) hide();
}

cc::GameObject* IdleHint::shownOn() const {
    return m_shown ? m_shown->object.get() : nullptr;
}

// The wait is game time, so a child waits as long at any frame rate.
void IdleHint::update() {
    const cc::PointerEvent& pointer = engine().pointer().event();
    const cc::Ticks now = engine().timeline().now();
    // A grown-up's question is up: nothing behind it is the child's to touch.
    const bool gateOpen = ParentGate::isOpen(engine());
    if (gateOpen || pointer.wentDown() || pointer.held() || pointer.released()) {
        m_lastTouch = now;
        m_touched = true;
        if (m_shown) hide();
        return;
    }
    if (now < m_nextLook) return;
    if (m_shown) {
        if (!stillToDo(*m_shown)) hide();
    } else {
        if (now - m_lastTouch < cc::toTicks(m_touched ? delay : firstDelay)) return;
        if (std::optional<Touch> touch = nextTouch()) show(*touch);
    }
    m_nextLook = now + cc::toTicks(kLookEvery);
}

bool IdleHint::aStageHandShows() const {
    bool shows = false;
    const cc::GameObject* mine = &object();
    core().graph().forEachObject([&](cc::GameObject& o) {
        if (shows || &o == mine) return;
        const auto* picture = o.get<cc::SpriteRenderer>();
        shows = picture && picture->sprite.name == "hand" && showing(*picture);
    });
    return shows;
}

std::optional<IdleHint::Touch> IdleHint::nextTouch() const {
    if (aStageHandShows()) return std::nullopt;
    const cc::WorldPointer& world = engine().pointer().world();
    cc::GameObject* firstReachable = nullptr;
    cc::GameObject* firstCover = nullptr;
    core().graph().forEachObject([&](cc::GameObject& o) {
        if (firstReachable || !o.activeInHierarchy()) return;
        const auto* drag = o.get<DragGesture>();
        const auto* picture = o.get<cc::SpriteRenderer>();
        if (!drag || !drag->isActiveAndEnabled() || !picture || !showing(*picture)) return;
        const std::optional<cc::Vec3> at = touchPoint(o);
        if (!at) return;
        cc::GameObject* top = world.objectAt(*at);
        if (top == &o)
            firstReachable = &o;
        else if (top && !firstCover)
            firstCover = top;
    });
    if (!firstReachable && !firstCover) return std::nullopt;
    cc::GameObject& o = firstReachable ? *firstReachable : *firstCover;
    const std::optional<cc::Vec3> at = touchPoint(o);
    if (!at) return std::nullopt;
    Touch touch{o, *at, std::nullopt};
    // A numbered piece goes to its shadow: the hand leads it there.
    if (const auto* piece = firstReachable ? o.get<StageDrag>() : nullptr)
        if (const std::optional<int> n = piece->pieceNumber())
            if (const cc::GameObject* shadow =
                    core().graph().find(cc::numbered(piece->rules().shadowStem, *n)))
                touch.to = shadow->position();
    return touch;
}

bool IdleHint::stillToDo(const Touch& touch) const {
    const cc::GameObject* o = touch.object.get();
    if (!o || !o->activeInHierarchy() || aStageHandShows()) return false;
    const std::optional<cc::Vec3> at = touchPoint(*o);
    return at && engine().pointer().world().objectAt(*at) == o;
}

void IdleHint::show(const Touch& touch) {
    cc::GameObject& hand = object();
    cc::Tweens& tweens = engine().tweens();
    tweens.kill(hand);
    hand.setLocalScale({1, 1, 1});
    const bool up = std::cos(m_restRotation * cc::kDegToRad) > 0;
    const float low = touch.to ? std::min(touch.from.y, touch.to->y) : touch.from.y;
    const float high = touch.to ? std::max(touch.from.y, touch.to->y) : touch.from.y;
    float rotation = m_restRotation;
    if (up && low < kLowestUp) rotation += 180;
    if (!up && high > kHighestDown) rotation -= 180;
    hand.setRotation(rotation);

    if (touch.to) {
        putFingertipOn(hand, *touch.to);
        const cc::Vec3 there = hand.position();
        putFingertipOn(hand, touch.from);
        tweens.move(hand, there, kDragTime).ease(cc::Ease::InOutSine).loops(-1);
    } else {
        putFingertipOn(hand, touch.from);
        tweens.scale(hand, {kTapScale, kTapScale, 1}, kTapTime)
            .ease(cc::Ease::InOutSine)
            .loops(-1, cc::LoopType::Yoyo);
    }
    hand.component<cc::SpriteRenderer>().setEnabled(true);
    m_shown = touch;
}

void IdleHint::hide() {
    cc::GameObject& hand = object();
    engine().tweens().kill(hand);
    hand.setLocalScale({1, 1, 1});
    hand.component<cc::SpriteRenderer>().setEnabled(false);
    m_shown.reset();
}

void IdleHint::reflect(cc::Reflect<IdleHint>& r) {
    r.field("firstDelay", &IdleHint::firstDelay, cc::Range<float>{0.5f, 600})
        .field("delay", &IdleHint::delay, cc::Range<float>{0.5f, 600});
}

}  // namespace game
