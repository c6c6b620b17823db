/*
 * Plays out one tween's time in whole ticks: advance() uses up the delay, moves the play head,
 * folds finished loops away and reports the progress.
 */
#include "platform/tween/TweenClock.hpp"

namespace cc {

void TweenClock::setLoops(int count, LoopType type) {
    m_loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    m_loopType = type;
}

void TweenClock::setDelay(Ticks delay) {
    if (!m_started) m_delayLeft = delay < 0 ? 0 : delay;
}

TweenClock::Step TweenClock::advance(Ticks dt) {
    Step step;
    if (dt < 0) dt = 0;
    if (!m_started) {
        if (dt < m_delayLeft) {
            m_delayLeft -= dt;
            step.waiting = true;
            return step;
        }
        // Time beyond the delay counts towards the first loop: dt 5 with 3 left plays 2.
        dt -= m_delayLeft;
        m_delayLeft = 0;
        m_started = true;
        step.justStarted = true;
    }

    const bool infinite = m_loops < 0;
    if (m_duration <= 0) {
        // Nothing to play: a finite tween lands on its last loop's end at
        // once; an endless one holds the end value.
        if (!infinite) {
            m_loopIndex = m_loops - 1;
            step.finished = true;
        }
        step.progress = (m_loopType == LoopType::Yoyo && (m_loopIndex % 2) == 1) ? 0.0f : 1.0f;
        return step;
    }

    m_elapsed += dt;
    if (m_elapsed >= m_duration) {
        // One long step can pass several loops: with duration 30, an elapsed 70 passes 2 and
        // carries 10 over.
        const std::int64_t passed = m_elapsed / m_duration;
        if (!infinite && m_loopIndex + passed >= m_loops) {
            m_loopIndex = m_loops - 1;
            // Pinned to the end so t is exactly 1; a yoyo whose last index is odd ends on 0.
            m_elapsed = m_duration;
            step.finished = true;
        } else {
            m_loopIndex += passed;
            m_elapsed -= passed * m_duration;
        }
    }
    const float t =
        static_cast<float>(static_cast<double>(m_elapsed) / static_cast<double>(m_duration));
    const bool backwards = m_loopType == LoopType::Yoyo && (m_loopIndex % 2) == 1;
    step.progress = backwards ? 1 - t : t;
    return step;
}

}  // namespace cc
