#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ids.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/TweenClock.hpp"
#include "platform/tween/legacy/LegacyArgs.hpp"

namespace cc {

class Core;
class GameObject;

// The older tweening library, driven by a table of named arguments:
//   "position" (moveTo: world position), "z" (rotateTo: world angle in
//   degrees, reached the shortest way), "time" (seconds per leg, 1 by
//   default), "speed" (units or degrees per second; wins over "time"),
//   "delay" (seconds), "loopType" ("none", "loop", "pingPong"), "easeType"
//   ("linear", "easeOutSine", ... every ease of the library as "ease" + its
//   name; "easeOutExpo" by default).
// Keys and words are matched regardless of case. A bad table logs one error
// line naming the key and starts nothing. Tweens hold their object by id and
// die silently with it.
class LegacyTweens {
public:
    explicit LegacyTweens(Core& core);
    ~LegacyTweens();
    LegacyTweens(const LegacyTweens&) = delete;
    LegacyTweens& operator=(const LegacyTweens&) = delete;

    // Both return whether the tween was started.
    bool moveTo(GameObject& object, const LegacyArgs& args);
    bool rotateTo(GameObject& object, const LegacyArgs& args);

    // Holds every tween of the object where it is until resumed; time does
    // not pass for them meanwhile (a delay included).
    void pause(const GameObject& object);
    void resume(const GameObject& object);
    // Ends every tween of the object.
    void stop(const GameObject& object);

    [[nodiscard]] bool isTweening(const GameObject& object) const;
    [[nodiscard]] std::size_t runningCount() const;

    void advance(float dt);

private:
    enum class Kind : std::uint8_t { Move, Rotate };

    struct Settings {
        Vec3 goal;
        Ticks time = kTicksPerSecond;
        float speed = 0;  // 0: use time
        Ticks delay = 0;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        EaseFunction ease = nullptr;
    };

    struct Entry {
        Kind kind = Kind::Move;
        ObjectId object;
        Settings settings;
        Ticks delayLeft = 0;
        bool started = false;
        bool paused = false;
        bool dead = false;
        Vec3 from, to;
        TweenClock clock;
    };

    bool start(Kind kind, GameObject& object, const LegacyArgs& args);
    [[nodiscard]] std::optional<Settings> parse(Kind kind, const GameObject& object,
                                                const LegacyArgs& args);
    void begin(Entry& entry, GameObject& object) const;
    static void write(const Entry& entry, GameObject& object, float eased);
    void setPaused(const GameObject& object, bool paused);

    Core& m_core;
    std::vector<Entry> m_tweens;  // in creation order
};

}  // namespace cc
