#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/render/anim/AnimatorController.hpp"

namespace cc {

// Plays the states of a controller on its object and the children its
// curves name. Enabling it starts the default state from its beginning;
// playing a state while it is disabled is remembered and that state starts
// at the next enable instead; disabling stops it where it is. A non-looping
// state holds its last frame (and is not written again) until a transition
// or play() moves on. Bool parameters keep their values while disabled.
class Animator : public Component {
public:
    static constexpr std::string_view typeName = "Animator";

    // The controller's name in the render model's animation library.
    std::string controller;

    void setController(std::shared_ptr<const AnimatorController> controller);
    void setControllerName(std::string name);

    // Switches to the state from its beginning (or remembers it while
    // disabled). An unknown state logs one error line and changes nothing.
    void play(const std::string& state);
    void setBool(const std::string& name, bool value);
    [[nodiscard]] bool getBool(const std::string& name) const;

    // The state playing (or stopped in); empty before the first.
    [[nodiscard]] std::string currentState() const {
        return m_state ? m_state->name : std::string();
    }
    // The state the next enable starts, when play() was called while disabled.
    [[nodiscard]] const std::string& pendingState() const { return m_pending; }
    // Seconds into the current state (speed applied), and that as a fraction of its clip.
    [[nodiscard]] float stateTime() const { return m_time; }
    [[nodiscard]] float normalizedTime() const;
    [[nodiscard]] bool failed() const { return m_failed; }

    // Called by the render model once a frame while active and enabled.
    void advance(float dt);

    static void reflect(Reflect<Animator>& r);

protected:
    void onEnable() override;

private:
    bool ensureController();
    void enter(const AnimatorState& state);
    void applyCurves(float clipTime);
    // Fires events with times in (from, to] (or [from, to] right after entering);
    // false if an event moved the animator on (another state, disabled, destroyed).
    bool fireEvents(float from, float to);
    void fire(const AnimationEvent& event);
    bool takeTransition();
    [[nodiscard]] bool stillIn(std::uint64_t entry) const {
        return entry == m_entries && isActiveAndEnabled();
    }

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<std::pair<std::string, bool>> m_bools;
    const AnimatorState* m_state = nullptr;
    std::string m_pending;
    float m_time = 0;
    bool m_justEntered = false;
    bool m_finished = false;
    bool m_failed = false;
    std::uint64_t m_entries = 0;
    std::vector<bool> m_reported;  // curves whose target was missing, this entry
};

}  // namespace cc
