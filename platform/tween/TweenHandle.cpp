/*
 * Each builder call finds its tween by serial through the owner's live(), changes the entry and
 * returns the handle, so a default-made handle or a dead tween turns the call into a no-op that
 * still chains.
 */
#include "platform/tween/TweenHandle.hpp"

#include "platform/core/Core.hpp"
#include "platform/tween/Tweens.hpp"

namespace cc {

TweenHandle& TweenHandle::ease(Ease ease) {
    return this->ease(easeFunction(ease));
}

TweenHandle& TweenHandle::ease(EaseFunction ease) {
    if (!m_owner) return *this;
    if (auto* entry = m_owner->live(m_serial))
        entry->ease = ease ? ease : easeFunction(kDefaultEase);
    return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
    if (!m_owner) return *this;
    if (auto* entry = m_owner->live(m_serial)) {
        const Ticks ticks =
            m_owner->checkedSeconds(seconds, "delay", m_owner->m_core.graph().get(entry->object));
        // checkedSeconds only logs; the entry pointer is still good.
        entry->clock.setDelay(ticks);
    }
    return *this;
}

TweenHandle& TweenHandle::loops(int count, LoopType type) {
    if (!m_owner) return *this;
    if (auto* entry = m_owner->live(m_serial)) entry->clock.setLoops(count, type);
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
    if (!m_owner) return *this;
    // live() also finds a Completing tween; the state test refuses a callback once the last loop
    // has ended.
    if (auto* entry = m_owner->live(m_serial); entry && entry->state == Tweens::State::Live)
        entry->onComplete = std::move(callback);
    return *this;
}

void TweenHandle::kill() {
    if (!m_owner) return;
    // Marked, not erased, so a kill from inside a completion leaves the queued indices valid.
    if (auto* entry = m_owner->live(m_serial)) entry->state = Tweens::State::Dead;
}

bool TweenHandle::active() const {
    if (!m_owner) return false;
    const auto* entry = m_owner->live(m_serial);
    return entry && entry->state == Tweens::State::Live;
}

}  // namespace cc
