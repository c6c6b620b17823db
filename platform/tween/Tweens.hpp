#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Ids.hpp"
#include "platform/core/Math.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/TweenClock.hpp"
#include "platform/tween/TweenHandle.hpp"

namespace cc {

class Component;
class Core;
class GameObject;

// The tweening library. Every tween holds its target by id, captures its
// start value when it starts (after its delay) and is advanced once a frame
// by the engine; completions run after every tween of the frame has written
// its value, in the order the tweens were created. Nothing here kills a tween
// behind the caller's back: two tweens of one property both run, and the one
// created later writes last. Tweens of inactive objects keep running; a
// tween created before the tweens' turn in a frame advances that same frame.
class Tweens {
public:
    explicit Tweens(Core& core);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // World position.
    TweenHandle move(GameObject& object, Vec3 target, float duration);
    TweenHandle localMove(GameObject& object, Vec3 target, float duration);
    // World x only; y and z stay wherever they are.
    TweenHandle moveX(GameObject& object, float x, float duration);
    // Along the straight line to the target, with `jumps` arcs of height
    // `power` added to y. The ease shapes the progress of both, so a Linear
    // jump is at the top of its arc at mid-time.
    TweenHandle jump(GameObject& object, Vec3 target, float power, int jumps, float duration);
    // The same in the parent's coordinates.
    TweenHandle localJump(GameObject& object, Vec3 target, float power, int jumps, float duration);
    // Local scale.
    TweenHandle scale(GameObject& object, Vec3 target, float duration);
    // To a world z rotation in degrees, the shortest way round.
    TweenHandle rotate(GameObject& object, float degrees, float duration);
    // Turns by the angle about the world z axis, from where it is at start.
    TweenHandle rotateBy(GameObject& object, float degrees, float duration);
    // A float field of a component (`&Image::fillAmount`), held by the
    // component's id: the tween dies with the component.
    template <auto Field, class C>
    TweenHandle field(C& component, float target, float duration) {
        return addField(component, target, duration,
                        [](Component& c) -> float& { return static_cast<C&>(c).*Field; });
    }

    // Kills every tween of the object without completion; returns how many.
    int kill(const GameObject& object);
    [[nodiscard]] bool isTweening(const GameObject& object) const;
    // Tweens waiting for their delay or running.
    [[nodiscard]] std::size_t runningCount() const;

    void advance(float dt);

private:
    friend class TweenHandle;

    enum class Kind : std::uint8_t {
        Move,
        LocalMove,
        MoveX,
        Jump,
        LocalJump,
        Scale,
        Rotate,
        RotateBy,
        Field
    };
    enum class State : std::uint8_t { Live, Completing, Dead };

    struct Entry {
        std::uint64_t serial = 0;
        Kind kind = Kind::Move;
        State state = State::Live;
        ObjectId object;
        ComponentId component;  // a Field's
        float& (*field)(Component&) = nullptr;
        Vec3 goal;      // as asked for
        Vec3 from, to;  // fixed when the tween starts
        float power = 0;
        int jumps = 1;
        TweenClock clock;
        EaseFunction ease = nullptr;
        std::function<void()> onComplete;
    };

    TweenHandle add(Kind kind, GameObject& object, Vec3 goal, float duration);
    TweenHandle addField(Component& component, float target, float duration,
                         float& (*field)(Component&));
    [[nodiscard]] float& fieldOf(const Entry& entry) const;
    [[nodiscard]] Entry* live(std::uint64_t serial);
    [[nodiscard]] const Entry* live(std::uint64_t serial) const;
    [[nodiscard]] GameObject* target(const Entry& entry) const;
    void capture(Entry& entry, GameObject& object) const;
    void write(const Entry& entry, GameObject& object, float eased) const;
    void runCompletions();
    [[nodiscard]] Ticks checkedSeconds(float seconds, std::string_view what,
                                       const GameObject* object);

    Core& m_core;
    std::vector<Entry> m_tweens;              // in creation order
    std::vector<std::uint32_t> m_completing;  // indices, reused every frame
    std::uint64_t m_nextSerial = 1;
    bool m_advancing = false;
};

}  // namespace cc
