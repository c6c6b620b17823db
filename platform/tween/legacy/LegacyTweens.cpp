/*
 * Runs move and rotate tweens described by a table of named arguments, using the same curves and
 * TweenClock as Tweens. start() parses the whole table first, so a bad argument logs an error,
 * returns false and adds nothing. advance() counts down the delay itself, calls begin() to capture
 * the start value and build the clock, then writes the eased value. Stopped, finished and orphaned
 * entries are only marked dead, and the end of advance() erases them.
 */
#include "platform/tween/legacy/LegacyTweens.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/Core.hpp"
#include "platform/core/GameObject.hpp"

namespace cc {

namespace {

// Compares without regard to case, so "easetype" matches "easeType". The casts to unsigned char
// are needed because tolower is undefined for negative values other than EOF.
bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// "linear", or "ease" followed by the library's name of the curve.
EaseFunction easeNamed(std::string_view word) {
    if (sameWord(word, "linear")) return easeFunction(Ease::Linear);
    // A bare "ease" is refused because no curve name follows it. "easeInQuad" loses its first four
    // letters and is looked up as "InQuad".
    if (word.size() <= 4 || !sameWord(word.substr(0, 4), "ease")) return nullptr;
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        if (sameWord(word.substr(4), easeName(ease))) return easeFunction(ease);
    }
    return nullptr;
}

bool isSeconds(float v) {
    return std::isfinite(v) && v >= 0;
}

}  // namespace

LegacyTweens::LegacyTweens(Core& core) : m_core(core) {
    m_tweens.reserve(128);
}

LegacyTweens::~LegacyTweens() = default;

bool LegacyTweens::moveTo(GameObject& object, const LegacyArgs& args) {
    return start(Kind::Move, object, args);
}

bool LegacyTweens::rotateTo(GameObject& object, const LegacyArgs& args) {
    return start(Kind::Rotate, object, args);
}

bool LegacyTweens::start(Kind kind, GameObject& object, const LegacyArgs& args) {
    std::optional<Settings> settings = parse(kind, object, args);
    if (!settings) return false;
    Entry entry;
    entry.kind = kind;
    entry.object = object.id();
    entry.settings = *settings;
    // The delay is kept outside the clock, because with a speed the duration is unknown until
    // begin() has measured the distance.
    entry.delayLeft = settings->delay;
    m_tweens.push_back(entry);
    return true;
}

std::optional<LegacyTweens::Settings> LegacyTweens::parse(Kind kind, const GameObject& object,
                                                          const LegacyArgs& args) {
    const std::string_view method = kind == Kind::Move ? "moveTo" : "rotateTo";
    const std::string_view goalKey = kind == Kind::Move ? "position" : "z";
    // Returns the empty optional, so each check below can log and leave in one statement.
    const auto fail = [&](const std::string& why) -> std::optional<Settings> {
        m_core.log().error("tween " + std::string(method) + " on \"" + object.name() +
                           "\": " + why + "; not started");
        return std::nullopt;
    };
    const auto wrongType = [&](const LegacyArg& arg, std::string_view wanted) {
        return fail("\"" + arg.key + "\" must be " + std::string(wanted) + ", not " +
                    std::string(arg.value.kind()));
    };

    Settings s;
    // Tables without an easeType get this curve, not the kDefaultEase that Tweens uses.
    s.ease = easeFunction(Ease::OutExpo);
    // A separate flag, because a goal of zero is a valid goal and cannot stand for a missing one.
    bool hasGoal = false;
    // Keys may come in any order, and when one is repeated the last value wins.
    for (const LegacyArg& arg : args) {
        const float* number = arg.value.number();
        const std::string* word = arg.value.word();
        if (sameWord(arg.key, goalKey)) {
            if (kind == Kind::Move) {
                if (!arg.value.vector()) return wrongType(arg, "a vector");
                s.goal = *arg.value.vector();
            } else {
                if (!number) return wrongType(arg, "a number");
                if (!std::isfinite(*number)) return fail("\"z\" must be a finite angle");
                s.goal = {*number, 0, 0};
            }
            hasGoal = true;
        } else if (sameWord(arg.key, "time") || sameWord(arg.key, "delay")) {
            if (!number) return wrongType(arg, "a number of seconds");
            if (!isSeconds(*number))
                return fail("\"" + arg.key + "\" must be 0 or more seconds, not " +
                            std::to_string(*number));
            (sameWord(arg.key, "time") ? s.time : s.delay) = toTicks(*number);
        } else if (sameWord(arg.key, "speed")) {
            if (!number) return wrongType(arg, "a number");
            // begin() divides by the speed and treats a value not above 0 as a sign to use the
            // time instead.
            if (!(std::isfinite(*number) && *number > 0))
                return fail("\"speed\" must be more than 0, not " + std::to_string(*number));
            s.speed = *number;
        } else if (sameWord(arg.key, "loopType")) {
            if (!word) return wrongType(arg, "a word");
            if (sameWord(*word, "none")) {
                // loopType can stay as it is: a single play keeps loop index 0, which never runs
                // backwards.
                s.loops = 1;
            } else if (sameWord(*word, "loop")) {
                s.loops = -1;
                s.loopType = LoopType::Restart;
            } else if (sameWord(*word, "pingPong")) {
                s.loops = -1;
                s.loopType = LoopType::Yoyo;
            } else {
                return fail("\"loopType\" has no kind \"" + *word + "\" (none, loop, pingPong)");
            }
        } else if (sameWord(arg.key, "easeType")) {
            if (!word) return wrongType(arg, "a word");
            s.ease = easeNamed(*word);
            // Refusing an unknown name here keeps the curve non-null, which advance() needs when
            // it calls it.
            if (!s.ease) return fail("\"easeType\" has no curve \"" + *word + "\"");
        } else {
            return fail("unknown key \"" + arg.key + "\"");
        }
    }
    if (!hasGoal) return fail("needs \"" + std::string(goalKey) + "\"");
    return s;
}

// Runs once per tween, when its delay ends, so start value and distance reflect where the object
// is by then.
void LegacyTweens::begin(Entry& entry, GameObject& object) const {
    float distance = 0;
    if (entry.kind == Kind::Move) {
        entry.from = object.position();
        entry.to = entry.settings.goal;
        distance = cc::distance(entry.from, entry.to);
    } else {
        const float start = object.rotation();
        // Takes the shorter way round: from 170 to -170 the turn is 20, so the tween ends at 190.
        const float turn = normalizeAngle(entry.settings.goal.x - start);
        entry.from = {start, 0, 0};
        entry.to = {start + turn, 0, 0};
        // The size of the turn serves as the distance, so a rotation's speed is in degrees per
        // second and a turn of 20 at speed 40 takes 0.5 s.
        distance = std::fabs(turn);
    }
    // A speed overrides the time: 10 units at speed 4 take 2.5 s. An object already at its goal
    // gets duration 0, which the clock finishes at once unless it loops forever.
    const Ticks duration = entry.settings.speed > 0
                               ? toTicks(static_cast<double>(distance) / entry.settings.speed)
                               : entry.settings.time;
    // The delay passed is 0 because advance() has already used it up.
    entry.clock = TweenClock(duration, 0);
    entry.clock.setLoops(entry.settings.loops, entry.settings.loopType);
}

void LegacyTweens::write(const Entry& entry, GameObject& object, float eased) {
    if (entry.kind == Kind::Move)
        object.setPosition(lerp(entry.from, entry.to, eased));
    else
        object.setRotation(lerp(entry.from.x, entry.to.x, eased));
}

// Touches just the tweens that exist now; one started later on the same object is not paused.
void LegacyTweens::setPaused(const GameObject& object, bool paused) {
    for (Entry& entry : m_tweens)
        if (entry.object == object.id()) entry.paused = paused;
}

void LegacyTweens::pause(const GameObject& object) {
    setPaused(object, true);
}

void LegacyTweens::resume(const GameObject& object) {
    setPaused(object, false);
}

// Leaves the object where it is. The entries stay in the vector, no longer counted, until the next
// advance() erases them.
void LegacyTweens::stop(const GameObject& object) {
    for (Entry& entry : m_tweens)
        if (entry.object == object.id()) entry.dead = true;
}

// Tweens that are paused or still in their delay count as well.
bool LegacyTweens::isTweening(const GameObject& object) const {
    for (const Entry& entry : m_tweens)
        if (!entry.dead && entry.object == object.id()) return true;
    return false;
}

std::size_t LegacyTweens::runningCount() const {
    std::size_t count = 0;
    for (const Entry& entry : m_tweens)
        if (!entry.dead) ++count;
    return count;
}

void LegacyTweens::advance(float dt) {
    const Ticks ticks = toTicks(dt);
    for (Entry& entry : m_tweens) {
        // Skipping here freezes the delay as well as the play head, so a resumed tween continues
        // where it was.
        if (entry.dead || entry.paused) continue;
        GameObject* object = m_core.graph().get(entry.object);
        if (!object || object->destroyed()) {
            entry.dead = true;
            continue;
        }
        Ticks left = ticks;
        if (!entry.started) {
            // A step equal to the remaining delay starts the tween now with no time left over, so
            // it writes its start value this frame.
            if (left < entry.delayLeft) {
                entry.delayLeft -= left;
                continue;
            }
            // The rest of the step goes to the clock: 5 ticks against a delay of 3 play 2.
            left -= entry.delayLeft;
            entry.delayLeft = 0;
            entry.started = true;
            begin(entry, *object);
        }
        const TweenClock::Step step = entry.clock.advance(left);
        // Written before the finished test, so the last loop's end value is on the object when the
        // tween dies.
        write(entry, *object, entry.settings.ease(step.progress));
        if (step.finished) entry.dead = true;
    }
    // Erased after the walk, because erasing inside it would invalidate the loop's iterators.
    m_tweens.erase(
        std::remove_if(m_tweens.begin(), m_tweens.end(), [](const Entry& e) { return e.dead; }),
        m_tweens.end());
}

}  // namespace cc
