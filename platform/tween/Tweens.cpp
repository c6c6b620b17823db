/*
 * Keeps the running tweens in one vector and moves them all on once per advance. A tween is added
 * with its goal only; its start value is read when its delay ends, and from then on each step
 * writes an eased value to the object or component field. Finished tweens are completed in a
 * second pass, after the others have written, and dead entries are swept out last. Handles find
 * their tween by serial, which relies on the vector staying in serial order.
 */
#include "platform/tween/Tweens.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Core.hpp"
#include "platform/core/GameObject.hpp"

namespace cc {

namespace {

// Height of the arc at the fraction f (0..1) of one jump: 0 at both ends,
// `power` at the top.
float arc(float power, float f) {
    // The factor 4 makes the peak equal to power: at f = 0.5, 4 * 0.5 * 0.5 is 1.
    return power * 4 * f * (1 - f);
}

// Splits the whole way into equal hops and takes the fraction within the current one. With 2
// jumps, eased 0.25 gives across 0.5, the top of the first hop; eased 0.5 gives 1, whose fraction
// 0 is the landing between them. The clamp keeps an overshooting ease from starting another hop.
float jumpArc(float power, int jumps, float eased) {
    const float across = clamp01(eased) * static_cast<float>(jumps);
    return arc(power, across - std::floor(across));
}

}  // namespace

Tweens::Tweens(Core& core) : m_core(core) {
    m_tweens.reserve(512);
    m_completing.reserve(128);
}

Tweens::~Tweens() = default;

TweenHandle Tweens::move(GameObject& object, Vec3 target, float duration) {
    return add(Kind::Move, object, target, duration);
}

TweenHandle Tweens::localMove(GameObject& object, Vec3 target, float duration) {
    return add(Kind::LocalMove, object, target, duration);
}

TweenHandle Tweens::moveX(GameObject& object, float x, float duration) {
    return add(Kind::MoveX, object, {x, 0, 0}, duration);
}

TweenHandle Tweens::jump(GameObject& object, Vec3 target, float power, int jumps, float duration) {
    TweenHandle handle = add(Kind::Jump, object, target, duration);
    // The entry just added is the last one, so its remaining settings can be filled in through
    // back().
    Entry& entry = m_tweens.back();
    entry.power = power;
    if (jumps < 1) {
        m_core.log().error("jump tween on \"" + object.name() + "\": " + std::to_string(jumps) +
                           " jumps; making one");
        jumps = 1;
    }
    entry.jumps = jumps;
    return handle;
}

TweenHandle Tweens::localJump(GameObject& object, Vec3 target, float power, int jumps,
                              float duration) {
    TweenHandle handle = jump(object, target, power, jumps, duration);
    // Changing the kind afterwards is enough, because nothing has been captured yet: the kind is
    // first consulted when the tween is advanced, and the goal is stored as given.
    m_tweens.back().kind = Kind::LocalJump;
    return handle;
}

TweenHandle Tweens::scale(GameObject& object, Vec3 target, float duration) {
    return add(Kind::Scale, object, target, duration);
}

TweenHandle Tweens::rotate(GameObject& object, float degrees, float duration) {
    return add(Kind::Rotate, object, {degrees, 0, 0}, duration);
}

TweenHandle Tweens::rotateBy(GameObject& object, float degrees, float duration) {
    return add(Kind::RotateBy, object, {degrees, 0, 0}, duration);
}

// Stores the component's id and a function that finds the field, not the field's address, so the
// component can be looked up again at each use.
TweenHandle Tweens::addField(Component& component, float target, float duration,
                             float& (*field)(Component&)) {
    TweenHandle handle = add(Kind::Field, component.object(), {target, 0, 0}, duration);
    m_tweens.back().component = component.id();
    m_tweens.back().field = field;
    return handle;
}

// The component must still exist: advance checks it with target() before capture and write come
// here.
float& Tweens::fieldOf(const Entry& entry) const {
    return entry.field(*m_core.graph().resolve(entry.component));
}

// Serials only grow and entries are only appended, which keeps m_tweens sorted for the binary
// search in live().
TweenHandle Tweens::add(Kind kind, GameObject& object, Vec3 goal, float duration) {
    Entry entry;
    entry.serial = m_nextSerial++;
    entry.kind = kind;
    entry.object = object.id();
    entry.goal = goal;
    entry.clock = TweenClock(checkedSeconds(duration, "duration", &object), 0);
    entry.ease = easeFunction(kDefaultEase);
    m_tweens.push_back(std::move(entry));
    return {this, m_tweens.back().serial};
}

// Negative, infinite and NaN times are logged and become 0. The object only serves the message and
// may be null.
Ticks Tweens::checkedSeconds(float seconds, std::string_view what, const GameObject* object) {
    if (std::isfinite(seconds) && seconds >= 0) return toTicks(seconds);
    std::string text = "tween";
    if (object) text += " on \"" + object->name() + "\"";
    text += ": " + std::string(what) + " " + std::to_string(seconds) +
            " is not a time in seconds; using 0";
    m_core.log().error(text);
    return 0;
}

Tweens::Entry* Tweens::live(std::uint64_t serial) {
    return const_cast<Entry*>(static_cast<const Tweens*>(this)->live(serial));
}

const Tweens::Entry* Tweens::live(std::uint64_t serial) const {
    // Finds the first serial not below the one asked for; a different serial there means that the
    // tween has already been swept out. Dead entries awaiting the sweep count as gone, while
    // completing ones are still found.
    const auto it = std::lower_bound(m_tweens.begin(), m_tweens.end(), serial,
                                     [](const Entry& e, std::uint64_t s) { return e.serial < s; });
    if (it == m_tweens.end() || it->serial != serial || it->state == State::Dead) return nullptr;
    return &*it;
}

// Null once the object is gone or marked destroyed; a field tween also needs its component to be
// present and not removed.
GameObject* Tweens::target(const Entry& entry) const {
    GameObject* object = m_core.graph().get(entry.object);
    if (!object || object->destroyed()) return nullptr;
    if (entry.kind == Kind::Field) {
        const Component* component = m_core.graph().resolve(entry.component);
        if (!component || component->removed()) return nullptr;
    }
    return object;
}

// Called once, when the delay ends, so changes made to the object during the delay are part of the
// start value.
void Tweens::capture(Entry& entry, GameObject& object) const {
    switch (entry.kind) {
        case Kind::Move:
        case Kind::Jump:
            entry.from = object.position();
            entry.to = entry.goal;
            break;
        case Kind::LocalMove:
        case Kind::LocalJump:
            entry.from = object.localPosition();
            entry.to = entry.goal;
            break;
        case Kind::MoveX:
            entry.from = {object.position().x, 0, 0};
            entry.to = entry.goal;
            break;
        case Kind::Scale:
            entry.from = object.localScale();
            entry.to = entry.goal;
            break;
        case Kind::Rotate: {
            const float start = object.rotation();
            entry.from = {start, 0, 0};
            // The end is the start plus the normalised difference, so it need not be the same
            // number as the goal.
            entry.to = {start + normalizeAngle(entry.goal.x - start), 0, 0};
            break;
        }
        case Kind::RotateBy: {
            const float start = object.rotation();
            entry.from = {start, 0, 0};
            // The amount is added as it stands, so whole turns are kept: 720 from a start of 90
            // ends at 810.
            entry.to = {start + entry.goal.x, 0, 0};
            break;
        }
        case Kind::Field:
            entry.from = {fieldOf(entry), 0, 0};
            entry.to = entry.goal;
            break;
    }
}

void Tweens::write(const Entry& entry, GameObject& object, float eased) const {
    switch (entry.kind) {
        case Kind::Move:
            object.setPosition(lerp(entry.from, entry.to, eased));
            break;
        case Kind::LocalMove:
            object.setLocalPosition(lerp(entry.from, entry.to, eased));
            break;
        case Kind::MoveX: {
            // The position is read anew each time, so y and z stay free for other code to change
            // while x is tweened.
            Vec3 p = object.position();
            p.x = lerp(entry.from.x, entry.to.x, eased);
            object.setPosition(p);
            break;
        }
        case Kind::Jump:
        case Kind::LocalJump: {
            // The straight path follows the eased value even beyond its ends, while the arc on top
            // of it is 0 there.
            Vec3 p = lerp(entry.from, entry.to, eased);
            p.y += jumpArc(entry.power, entry.jumps, eased);
            if (entry.kind == Kind::Jump)
                object.setPosition(p);
            else
                object.setLocalPosition(p);
            break;
        }
        case Kind::Scale:
            object.setLocalScale(lerp(entry.from, entry.to, eased));
            break;
        case Kind::Rotate:
        case Kind::RotateBy:
            object.setRotation(lerp(entry.from.x, entry.to.x, eased));
            break;
        case Kind::Field:
            fieldOf(entry) = lerp(entry.from.x, entry.to.x, eased);
            break;
    }
}

// Entries are only marked, not erased: a completion may call this while runCompletions is walking
// stored indices, which erasing would shift. Tweens waiting for their completion are counted too,
// and their callbacks will not run.
int Tweens::kill(const GameObject& object) {
    int killed = 0;
    for (Entry& entry : m_tweens) {
        if (entry.state == State::Dead || !(entry.object == object.id())) continue;
        entry.state = State::Dead;
        ++killed;
    }
    return killed;
}

bool Tweens::isTweening(const GameObject& object) const {
    // A tween whose last loop has ended no longer counts, so a completion can ask about its own
    // object without finding the tween that called it.
    for (const Entry& entry : m_tweens)
        if (entry.state == State::Live && entry.object == object.id()) return true;
    return false;
}

std::size_t Tweens::runningCount() const {
    std::size_t count = 0;
    for (const Entry& entry : m_tweens)
        if (entry.state == State::Live) ++count;
    return count;
}

void Tweens::advance(float dt) {
    if (m_advancing) {
        m_core.log().error("tweens advanced again from inside a tween completion; ignored");
        return;
    }
    // Clears the flag on every way out, exceptions included; otherwise later calls would be
    // ignored as nested ones.
    struct Reentry {
        bool& flag;
        explicit Reentry(bool& f) : flag(f) { flag = true; }
        ~Reentry() { flag = false; }
    } reentry(m_advancing);
    const Ticks ticks = toTicks(dt);
    // Tweens created by completions below wait for the next frame.
    const std::size_t count = m_tweens.size();
    m_completing.clear();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = m_tweens[i];
        if (entry.state != State::Live) continue;
        GameObject* object = target(entry);
        // A tween that has lost its target ends without its completion.
        if (!object) {
            entry.state = State::Dead;
            continue;
        }
        const TweenClock::Step step = entry.clock.advance(ticks);
        if (step.waiting) continue;
        if (step.justStarted) capture(entry, *object);
        // Written before the finish is looked at, so the final value is in place when the
        // completion runs.
        write(entry, *object, entry.ease(step.progress));
        if (step.finished) {
            // The callback is put off until the loop is over, so it sees the other tweens' values
            // for this frame as well.
            entry.state = State::Completing;
            m_completing.push_back(static_cast<std::uint32_t>(i));
        }
    }
    runCompletions();
    // Keeps the survivors in order, as live() needs, and also clears the tweens killed between
    // frames. It must follow runCompletions, whose indices would no longer fit.
    m_tweens.erase(std::remove_if(m_tweens.begin(), m_tweens.end(),
                                  [](const Entry& e) { return e.state == State::Dead; }),
                   m_tweens.end());
}

void Tweens::runCompletions() {
    for (const std::uint32_t index : m_completing) {
        // A completion may append tweens (moving the storage), kill tweens
        // or destroy objects: look the entry up afresh every time.
        Entry& entry = m_tweens[index];
        if (entry.state != State::Completing) continue;  // killed by an earlier completion
        // Marked before the callback runs, so the tween's own handle already finds nothing to
        // change or kill.
        entry.state = State::Dead;
        // An earlier completion may have destroyed the object; the callback is then dropped.
        if (!entry.onComplete || !target(entry)) continue;
        // The callback and the object's id are taken out of the entry first, since a tween added
        // by the callback can move the storage and leave the reference dangling.
        const std::function<void()> callback = std::move(entry.onComplete);
        const ObjectId objectId = entry.object;
        // A throwing callback is reported and the loop goes on, so the remaining completions and
        // the sweep still happen. The object is looked up again because the callback may have
        // destroyed it.
        try {
            callback();
        } catch (...) {
            std::string operation = "tween completion";
            if (const GameObject* object = m_core.graph().get(objectId))
                operation += " on \"" + object->name() + "\"";
            m_core.reportFailure(nullptr, operation, std::current_exception());
        }
    }
}

}  // namespace cc
