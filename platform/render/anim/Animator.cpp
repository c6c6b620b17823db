/*
 * Runs one controller state at a time on an object. Each advance() moves the state's time, writes
 * the curves, fires the events that the step passed and then looks for a transition. States begin
 * through enter(), which resets the time and counts the entry. Event operations can call back into
 * the animator, so the frame's work compares that count with the one it started from and stops
 * when they differ. The current state is a pointer into the controller, which must therefore stay
 * held while the state is in use.
 */
#include "platform/render/anim/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Core.hpp"
#include "platform/render/RenderModel.hpp"

namespace cc {

namespace {
constexpr int kMaxLoopsPerFrame = 64;  // a tiny clip and a long frame fire no flood of events
}

// Resets the parameters to their start values. A null controller marks the animator as failed, so
// it will not load one by name either. While inactive, nothing starts here and a pending state is
// kept for onEnable().
void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    m_controller = std::move(c);
    m_failed = !m_controller;
    // The old state belongs to the controller just let go, so the pointer must not outlive it.
    m_state = nullptr;
    m_bools.clear();
    if (m_controller) m_bools = m_controller->parameters;
    if (!m_controller || !isActiveAndEnabled()) return;
    // Attached at run time and given a controller afterwards: start now.
    std::string start = m_pending.empty() ? m_controller->defaultState : m_pending;
    m_pending.clear();
    if (const AnimatorState* s = m_controller->state(start)) {
        enter(*s);
    } else {
        core().log().error("Animator on \"" + object().name() + "\": no state \"" + start + "\"");
    }
}

void Animator::setControllerName(std::string name) {
    controller = std::move(name);
    m_controller.reset();
    // ensureController() refuses to load while this is set, so an earlier failure must be cleared
    // for the new name to be tried.
    m_failed = false;
    if (ensureController() && isActiveAndEnabled()) setController(m_controller);
}

// Loads on first need. A failure is logged once and remembered, so later calls return quietly; an
// empty name is not a failure, and one set later still loads.
bool Animator::ensureController() {
    if (m_controller) return true;
    if (m_failed || controller.empty()) return false;
    auto loaded = core().service<RenderModel>().animations().controller(controller);
    if (!loaded.value) {
        m_failed = true;
        core().log().error("Animator on \"" + object().name() + "\": " + loaded.error);
        return false;
    }
    m_controller = loaded.value;
    m_bools = m_controller->parameters;
    return true;
}

void Animator::onEnable() {
    if (!ensureController()) return;
    const std::string start = m_pending.empty() ? m_controller->defaultState : m_pending;
    // The request counts for one enable only; the next one without a new play() starts the default
    // state.
    m_pending.clear();
    if (const AnimatorState* s = m_controller->state(start)) enter(*s);
}

void Animator::play(const std::string& state) {
    if (m_failed) return;
    // Without a controller the name cannot be checked yet; it is stored below and looked up when a
    // controller starts.
    if (ensureController() && !m_controller->state(state)) {
        core().log().error("Animator on \"" + object().name() + "\": no state \"" + state + "\"");
        return;
    }
    if (!isActiveAndEnabled() || !m_controller) {
        m_pending = state;
        return;
    }
    // The lookup cannot give null here, since the test above already found the state.
    enter(*m_controller->state(state));
}

void Animator::setBool(const std::string& name, bool value) {
    // Loads first, so that a value set before the first enable finds its parameter and is not
    // overwritten by the start values later.
    ensureController();
    for (auto& p : m_bools)
        if (p.first == name) {
            p.second = value;
            return;
        }
    if (m_failed) return;
    core().log().error("Animator on \"" + object().name() + "\": no parameter \"" + name + "\"");
}

bool Animator::getBool(const std::string& name) const {
    for (const auto& p : m_bools)
        if (p.first == name) return p.second;
    return false;
}

float Animator::normalizedTime() const {
    // A state with no clip or a zero-length one counts as fully played, so exit times up to 1 pass
    // at once.
    if (!m_state || !m_state->clip || m_state->clip->length <= 0) return m_state ? 1.0f : 0.0f;
    // Not wrapped for loops: 5 seconds into a 2 second clip gives 2.5.
    return m_time / m_state->clip->length;
}

void Animator::enter(const AnimatorState& state) {
    m_state = &state;
    m_time = 0;
    m_justEntered = true;
    m_finished = false;
    // Counts re-entry of the same state too, so play() on the current state is noticed by
    // stillIn().
    ++m_entries;
    // One flag per curve, by the same index as in applyCurves(), so each missing target is logged
    // once per entry.
    m_reported.assign(state.clip ? state.clip->curves.size() : 0, false);
}

void Animator::advance(float dt) {
    if (!m_state) return;
    const std::uint64_t entry = m_entries;
    const AnimationClip* clip = m_state->clip.get();
    const float length = clip ? clip->length : 0;
    if (!m_finished) {
        const float from = m_time;
        // Time keeps growing across loops, and only clipTime is wrapped. With length 2, going from
        // 1.5 to 2.5 samples a looping clip at 0.5 and a non-looping one at its end, 2.
        m_time += dt * m_state->speed;
        const bool loops = m_state->loop && length > 0;
        float clipTime = std::min(m_time, length);
        if (loops) clipTime = std::fmod(m_time, length);
        if (clip) applyCurves(clipTime);
        // Curves are written before events, so operations see this frame's pose. Returning here
        // leaves m_justEntered set for a state that an event has just started.
        if (clip && !fireEvents(from, m_time)) return;
        // A curve can also switch off the animator's own object, with no event involved.
        if (!stillIn(entry)) return;
        m_justEntered = false;
        // Stops further writes, but transitions are still tested every frame.
        if (!loops && m_time >= length) m_finished = true;
    }
    takeTransition();
}

void Animator::applyCurves(float clipTime) {
    const auto& curves = m_state->clip->curves;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const AnimationCurve& curve = curves[i];
        GameObject* target = findByPath(object(), curve.path);
        if (target && applyCurve(curve, *target, clipTime)) continue;
        if (m_reported[i]) continue;
        m_reported[i] = true;
        const std::string what =
            target ? "\"" + (curve.path.empty() ? object().name() : curve.path) +
                         "\" has nothing for the curve to animate" +
                         (curve.component.empty() ? "" : " (" + curve.component + ")")
                   : "no child at path \"" + curve.path + "\"";
        core().log().error("Animator on \"" + object().name() + "\", state \"" + m_state->name +
                           "\": " + what);
    }
}

bool Animator::fireEvents(float from, float to) {
    const AnimationClip& clip = *m_state->clip;
    if (clip.events.empty()) return true;
    const std::uint64_t entry = m_entries;
    const bool loops = m_state->loop && clip.length > 0;
    const int firstCycle = loops ? static_cast<int>(std::floor(from / clip.length)) : 0;
    // Cycles beyond the cap are dropped, not caught up, because the next frame starts from the new
    // time.
    const int lastCycle = loops ? std::min(static_cast<int>(std::floor(to / clip.length)),
                                           firstCycle + kMaxLoopsPerFrame)
                                : 0;
    for (int cycle = firstCycle; cycle <= lastCycle; ++cycle)
        for (const AnimationEvent& e : clip.events) {
            // Event times are moved into the unwrapped time. With length 2 and an event at 0.5, a
            // step from 1.5 to 2.75 covers cycles 0 and 1: 0.5 is already past and 2.5 fires.
            const float at = static_cast<float>(cycle) * clip.length + e.time;
            // The start is excluded because the previous frame already fired events at that
            // instant; right after entering there was none, so an event at 0 needs the >= case.
            const bool afterStart = at > from || (m_justEntered && at >= from);
            if (!afterStart || at > to) continue;
            fire(e);
            if (!stillIn(entry)) return false;
        }
    return true;
}

void Animator::fire(const AnimationEvent& event) {
    // Every component of the object that has the operation gets the call.
    std::vector<std::pair<Component*, const OperationInfo*>> receivers;
    for (const auto& c : object().components()) {
        const Component& component = *c;
        const TypeInfo* type = core().types().byType(typeid(component));
        const OperationInfo* op = type ? type->operation(event.operation) : nullptr;
        if (op && !c->removed()) receivers.emplace_back(c.get(), op);
    }
    if (receivers.empty()) {
        core().log().error("Animator on \"" + object().name() +
                           "\": no component has operation \"" + event.operation +
                           "\" for the event of state \"" + m_state->name + "\"");
        return;
    }
    for (const auto& receiver : receivers) {
        Component* c = receiver.first;
        const OperationInfo* op = receiver.second;
        core().guard(c, event.operation,
                     [&] { op->call(*c, convertArg(event.argument, op->arg)); });
    }
}

bool Animator::takeTransition() {
    for (const AnimatorTransition& t : m_controller->transitions) {
        // An any-state transition skips its own target, or it would restart that state each frame
        // while its conditions hold. A transition that names its own state as "from" may restart
        // it.
        if (t.from.empty() ? t.to == m_state->name : t.from != m_state->name) continue;
        // With 0.9 on a 2 second clip the gate opens at 1.8 seconds; values above 1 are reached
        // only by looping.
        if (t.exitTime && normalizedTime() < *t.exitTime) continue;
        bool holds = true;
        for (const auto& c : t.conditions) holds = holds && getBool(c.parameter) == c.value;
        if (!holds) continue;
        if (const AnimatorState* next = m_controller->state(t.to)) {
            // The first match in list order wins, and the new state writes its first frame on the
            // next advance(). Parameters are not reset by being used.
            enter(*next);
            return true;
        }
    }
    return false;
}

void Animator::reflect(Reflect<Animator>& r) {
    r.field("controller", &Animator::controller).operation("play", &Animator::play);
}

}  // namespace cc
