#pragma once

#include <optional>

#include "platform/app/Input.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/MissingObject.hpp"

namespace cc {

// Where the pointer is in a frame, and what it did since the last one.
enum class PointerPhase {
    Idle,      // up, and not released this frame
    Down,      // went down this frame and is held
    Held,      // held since an earlier frame
    Released,  // released this frame
    Tapped,    // went down and up between two frames
};

// The frame's pointer, made once and offered to the full-screen takers, the
// UI and the world in turn; whoever takes the press marks it taken.
struct PointerEvent {
    PointerEvent() = default;
    // The pointer as the input has it, without a world point.
    PointerEvent(const Input& input)  // NOLINT(google-explicit-constructor): an event is the input
        : screen(input.pointerPosition()),
          down(input.wentDown()),
          holding(input.held()),
          up(input.released()) {}

    Vec2 screen;
    // At z = 0; absent when no camera draws the world.
    std::optional<Vec3> world;
    bool taken = false;

    [[nodiscard]] Vec2 pointerPosition() const { return screen; }
    [[nodiscard]] bool wentDown() const { return down; }
    [[nodiscard]] bool held() const { return holding; }
    [[nodiscard]] bool released() const { return up; }
    [[nodiscard]] PointerPhase phase() const {
        if (down) return holding ? PointerPhase::Down : PointerPhase::Tapped;
        if (holding) return PointerPhase::Held;
        return up ? PointerPhase::Released : PointerPhase::Idle;
    }
    // The world point; throws MissingObject when no camera draws the world.
    [[nodiscard]] Vec3 worldPoint() const {
        if (!world) throw MissingObject("no main camera in the scene");
        return *world;
    }

private:
    bool down = false;
    bool holding = false;
    bool up = false;
};

}  // namespace cc
