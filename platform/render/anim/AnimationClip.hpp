#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/OpArg.hpp"

namespace cc {

class GameObject;

// What a curve animates on its target (the animator's object or a child by
// path). Numbers interpolate linearly between keys; sprites and flags step.
enum class CurveProperty {
    Position,  // local position; keys of 2 numbers keep the object's z
    Rotation,  // local rotation about z, degrees
    Scale,     // local scale; keys of 2 numbers keep the z scale
    Color,     // of the SpriteRenderer, else of the UI graphic
    Sprite,    // of the SpriteRenderer, else of the Image
    Enabled,   // of the component of type `component`
    Active,    // the object's own active flag
};

struct CurveKey {
    float time = 0;
    float values[4] = {0, 0, 0, 0};
    std::string sprite;
    bool flag = false;
};

struct AnimationCurve {
    std::string path;  // "" the animator's object, "Child/Sub" below it
    CurveProperty property = CurveProperty::Position;
    std::string component;       // Enabled: the component's type name
    int dimensions = 3;          // numbers per key for Position and Scale (2 or 3)
    std::vector<CurveKey> keys;  // sorted by time

    [[nodiscard]] bool steps() const {
        return property == CurveProperty::Sprite || property == CurveProperty::Enabled ||
               property == CurveProperty::Active;
    }
    // The key in force at t for stepped curves: the last at or before t
    // (the first before the first key).
    [[nodiscard]] const CurveKey& stepKey(float t) const;
    // Interpolated numbers at t, clamped to the first and last key.
    void sample(float t, float out[4]) const;
};

// A call made when the clip's time passes `time`: the operation by name on
// every component of the animator's object that has it.
struct AnimationEvent {
    float time = 0;
    std::string operation;
    OpArg argument;
};

struct AnimationClip {
    float length = 0;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    // Sorts keys and events; call after building a clip in code.
    void finish();
};

// Writes the curve's value at time t to the target. False when the target
// lacks what the curve animates.
bool applyCurve(const AnimationCurve& curve, GameObject& target, float t);
// The object at the path below root ("" is root itself), or nullptr.
[[nodiscard]] GameObject* findByPath(GameObject& root, const std::string& path);

}  // namespace cc
