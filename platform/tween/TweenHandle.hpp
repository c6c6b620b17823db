#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.hpp"
#include "platform/tween/TweenClock.hpp"

namespace cc {

class Tweens;

// Names one tween of the library and configures it, builder style. It is a
// plain value: copying it is cheap, and once its tween has finished or was
// killed every call on it does nothing.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& ease(Ease ease);
    TweenHandle& ease(EaseFunction ease);
    // Seconds before the tween starts and captures its start value.
    TweenHandle& delay(float seconds);
    // `count` plays in all (1 by default), -1 forever.
    TweenHandle& loops(int count, LoopType type = LoopType::Restart);
    // Runs once after the last loop has written its final value.
    TweenHandle& onComplete(std::function<void()> callback);
    // Stops the tween where it is, without its completion.
    void kill();
    // Whether the tween is still waiting or running.
    [[nodiscard]] bool active() const;

private:
    friend class Tweens;
    TweenHandle(Tweens* owner, std::uint64_t serial) : m_owner(owner), m_serial(serial) {}

    Tweens* m_owner = nullptr;
    std::uint64_t m_serial = 0;
};

}  // namespace cc
