#include "frame/IdleHint.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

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
// A missed item flies home in 0.3 to 0.5 s; the hand waits for it.
constexpr double kAfterMiss = 0.55;
// The stage's first step is said once its first picture has settled.
constexpr double kFirstStepAfter = 1.2;
// A hand pointing up at something this low would hang off the screen's
// bottom edge, one pointing down at something this high off its top: it turns over.
constexpr float kLowestUp = -3.6f, kHighestDown = 3.0f;

// The clips that speak or answer: a prompt over one of them garbles both.
bool aVoice(std::string_view clip) {
    for (std::string_view stem : {"cheer", "you-are-the-best", "prompt-", "try-again"})
        if (clip.substr(0, stem.size()) == stem) return true;
    return false;
}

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
    m_start = m_lastTouch;
    m_restRotation = object().rotation();
    object().component<cc::SpriteRenderer>().setEnabled(false);
}

void IdleHint::onDisable() {
    if (m_shown) hide();
}

cc::GameObject* IdleHint::shownOn() const {
    return m_shown ? m_shown->object.get() : nullptr;
}

IdleHint* IdleHint::in(cc::Core& core) {
    IdleHint* found = nullptr;
    core.graph().forEachObject([&](cc::GameObject& o) {
        if (found || !o.activeInHierarchy()) return;
        if (auto* hint = o.get<IdleHint>(); hint && hint->isActiveAndEnabled()) found = hint;
    });
    return found;
}

void IdleHint::remindOf(cc::GameObject& item, cc::Vec3 place) {
    m_reminder = Reminder{item, place, engine().timeline().now() + cc::toTicks(kAfterMiss)};
}

void IdleHint::remind() {
    const Reminder reminder = *m_reminder;
    m_reminder.reset();
    cc::GameObject* item = reminder.item.get();
    if (!item || !item->activeInHierarchy() || aStageHandShows()) return;
    const std::optional<cc::Vec3> at = touchPoint(*item);
    if (!at || engine().pointer().world().objectAt(*at) != item) return;
    Touch touch{*item, *at, reminder.place, {}};
    // A piece's shadow is its place: shown with the hand, as when it is carried.
    if (const auto* piece = item->get<StageDrag>())
        if (const std::optional<int> n = piece->pieceNumber())
            if (cc::GameObject* shadow =
                    core().graph().find(cc::numbered(piece->rules().shadowStem, *n)))
                if (auto* picture = shadow->get<cc::SpriteRenderer>();
                    picture && !picture->enabled()) {
                    picture->setEnabled(true);
                    touch.placePicture = *shadow;
                }
    show(touch);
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
        // A let-go may earn a cheer: no line goes on under it.
        if (gateOpen || pointer.released()) stopSaying();
        // The release that missed asked for the reminder; a new press is past it.
        if (gateOpen || pointer.wentDown()) m_reminder.reset();
        return;
    }
    sayWhatIsDue();
    if (m_reminder && now >= m_reminder->at) {
        if (m_shown) hide();
        remind();
        m_nextLook = now + cc::toTicks(kLookEvery);
        return;
    }
    if (now < m_nextLook) return;
    sayFirstStepWhenDue(now);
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
    Touch touch{o, *at, std::nullopt, {}};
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
    // The first showing says the stage's first step if the start has not yet.
    m_due = FirstPrompt && !m_firstStepSaid ? FirstPrompt : touch.to ? PlacePrompt : TapPrompt;
}

void IdleHint::sayFirstStepWhenDue(cc::Ticks now) {
    if (m_firstStepSaid || m_due || !FirstPrompt || now - m_start < cc::toTicks(kFirstStepAfter))
        return;
    // Behind a pop-up that waits for a grown-up there is nothing yet to do.
    if (!aStageHandShows() && !nextTouch()) return;
    m_due = FirstPrompt;
}

void IdleHint::sayWhatIsDue() {
    cc::AudioSource* line = m_due.get();
    if (!line || aVoiceIsHeard()) return;
    m_due = {};
    if (line == FirstPrompt.get()) m_firstStepSaid = true;
    line->play();
    m_saying = *line;
}

void IdleHint::stopSaying() {
    m_due = {};
    if (cc::AudioSource* line = m_saying.get(); line && line->isPlaying()) line->stop();
    m_saying = {};
}

bool IdleHint::aVoiceIsHeard() const {
    bool heard = false;
    core().graph().forEachObject([&](cc::GameObject& o) {
        if (heard || !o.activeInHierarchy()) return;
        const auto* source = o.get<cc::AudioSource>();
        heard = source && aVoice(source->clip) && source->isPlaying();
    });
    return heard;
}

void IdleHint::hide() {
    cc::GameObject& hand = object();
    engine().tweens().kill(hand);
    hand.setLocalScale({1, 1, 1});
    hand.component<cc::SpriteRenderer>().setEnabled(false);
    // A line not yet said would come after its hand: it is no longer due.
    m_due = {};
    // Picked up, the piece shows its shadow itself while it is carried.
    if (cc::GameObject* place = m_shown ? m_shown->placePicture.get() : nullptr) {
        const cc::GameObject* pressed = engine().pointer().world().pressedObject();
        if (pressed != m_shown->object.get())
            if (auto* picture = place->get<cc::SpriteRenderer>()) picture->setEnabled(false);
    }
    m_shown.reset();
}

void IdleHint::reflect(cc::Reflect<IdleHint>& r) {
    r.field("firstDelay", &IdleHint::firstDelay, cc::Range<float>{0.5f, 600})
        .field("delay", &IdleHint::delay, cc::Range<float>{0.5f, 600})
        .field("FirstPrompt", &IdleHint::FirstPrompt)
        .field("TapPrompt", &IdleHint::TapPrompt)
        .field("PlacePrompt", &IdleHint::PlacePrompt);
}

}  // namespace game
