/*
 * Looks up states by name and checks that a controller's names refer to each other correctly,
 * reporting the first problem found.
 */
#include "platform/render/anim/AnimatorController.hpp"

namespace cc {

// The pointer refers into the states vector, so adding or removing states invalidates it.
const AnimatorState* AnimatorController::state(const std::string& name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

std::string AnimatorController::check() const {
    if (!state(defaultState)) return "default state \"" + defaultState + "\" is not a state";
    auto hasParameter = [this](const std::string& name) {
        for (const auto& p : parameters)
            if (p.first == name) return true;
        return false;
    };
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const std::string where = "transitions[" + std::to_string(i) + "]: ";
        if (!t.from.empty() && !state(t.from)) return where + "no state \"" + t.from + "\"";
        if (!state(t.to)) return where + "no state \"" + t.to + "\"";
        // With neither gate, the transition would be taken on the first frame in its source state.
        if (t.conditions.empty() && !t.exitTime) return where + "needs conditions or an exit time";
        for (const auto& c : t.conditions)
            if (!hasParameter(c.parameter)) return where + "no parameter \"" + c.parameter + "\"";
    }
    return {};
}

}  // namespace cc
