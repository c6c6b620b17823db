#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/anim/AnimationClip.hpp"

namespace cc {

struct AnimatorState {
    std::string name;
    std::string clipName;                       // as named in the file
    std::shared_ptr<const AnimationClip> clip;  // none: an empty state
    float speed = 1;
    bool loop = true;
};

struct TransitionCondition {
    std::string parameter;
    bool value = true;
};

// From a state (or from any state when `from` is empty) to another, once
// every condition holds and, with an exit time, once the state has played
// that fraction of its clip (normalised time, counting loops).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<TransitionCondition> conditions;
    std::optional<float> exitTime;
};

struct AnimatorController {
    std::vector<AnimatorState> states;
    std::string defaultState;
    std::vector<std::pair<std::string, bool>> parameters;  // bools and their start values
    std::vector<AnimatorTransition> transitions;

    [[nodiscard]] const AnimatorState* state(const std::string& name) const;
    // Empty when the controller is consistent, else what is wrong.
    [[nodiscard]] std::string check() const;
};

}  // namespace cc
