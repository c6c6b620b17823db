/*
 * Evaluates animation curves at a time and writes the result to a game object. finish() puts keys
 * and events in time order, which stepKey() and sample() rely on. findByPath() finds an object
 * below a root, and applyCurve() chooses between blended values and the held key and sets the
 * matching property.
 */
#include "platform/render/anim/AnimationClip.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/ui/Image.hpp"
#include "platform/render/ui/UiGraphic.hpp"

namespace cc {

// Holds the last key at or before t, or the first key when t is earlier than all of them. The keys
// must not be empty. With keys at 0 and 2, t = 1.9 still gives the key at 0.
const CurveKey& AnimationCurve::stepKey(float t) const {
    const CurveKey* current = &keys.front();
    for (const CurveKey& k : keys) {
        if (k.time > t) break;
        current = &k;
    }
    return *current;
}

void AnimationCurve::sample(float t, float out[4]) const {
    auto copy = [out](const CurveKey& k) { std::copy(k.values, k.values + 4, out); };
    if (t <= keys.front().time) return copy(keys.front());
    if (t >= keys.back().time) return copy(keys.back());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& b = keys[i];
        if (t > b.time) continue;
        const CurveKey& a = keys[i - 1];
        const float span = b.time - a.time;
        // Keys of 10 at time 1 and 18 at time 3 give u = 0.25 at t = 1.5, hence 12.
        const float u = span > 0 ? (t - a.time) / span : 1.0f;
        for (int c = 0; c < 4; ++c) out[c] = lerp(a.values[c], b.values[c], u);
        return;
    }
    copy(keys.back());
}

void AnimationClip::finish() {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Stable, so of two keys at the same time the one listed later stays later and is the one
    // stepKey() returns.
    for (auto& curve : curves) std::stable_sort(curve.keys.begin(), curve.keys.end(), byTime);
    std::stable_sort(events.begin(), events.end(), byTime);
}

GameObject* findByPath(GameObject& root, const std::string& path) {
    GameObject* at = &root;
    std::size_t from = 0;
    while (from < path.size()) {
        // The last name has no slash after it: npos is cut to the path's length, and the step past
        // it ends the loop. An empty path gives the root itself.
        const std::size_t slash = std::min(path.find('/', from), path.size());
        const std::string_view name(path.data() + from, slash - from);
        GameObject* next = nullptr;
        for (GameObject* child : at->children())
            if (child->name() == name && !child->destroyed()) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        from = slash + 1;
    }
    return at;
}

// Returns false when the target has no component that can take the value; a curve without keys
// changes nothing and counts as applied.
bool applyCurve(const AnimationCurve& curve, GameObject& target, float t) {
    if (curve.keys.empty()) return true;
    float v[4] = {0, 0, 0, 0};
    if (!curve.steps()) curve.sample(t, v);
    switch (curve.property) {
        case CurveProperty::Position: {
            // A curve of two dimensions keeps the object's own z.
            const float z = curve.dimensions == 3 ? v[2] : target.localPosition().z;
            target.setLocalPosition({v[0], v[1], z});
            return true;
        }
        case CurveProperty::Rotation:
            target.setLocalRotation(v[0]);
            return true;
        case CurveProperty::Scale: {
            const float z = curve.dimensions == 3 ? v[2] : target.localScale().z;
            target.setLocalScale({v[0], v[1], z});
            return true;
        }
        case CurveProperty::Color: {
            const Color c{v[0], v[1], v[2], v[3]};
            if (auto* r = target.get<SpriteRenderer>()) {
                r->color = c;
                return true;
            }
            if (auto* g = target.get<UiGraphic>()) {
                g->color = c;
                return true;
            }
            return false;
        }
        case CurveProperty::Sprite: {
            const Sprite s{curve.stepKey(t).sprite};
            if (auto* r = target.get<SpriteRenderer>()) {
                r->sprite = s;
                return true;
            }
            if (auto* image = target.get<Image>()) {
                image->sprite = s;
                return true;
            }
            return false;
        }
        case CurveProperty::Enabled: {
            for (const auto& c : target.components())
                if (!c->removed() && c->typeName() == curve.component) {
                    c->setEnabled(curve.stepKey(t).flag);
                    return true;
                }
            return false;
        }
        case CurveProperty::Active: {
            const bool active = curve.stepKey(t).flag;
            // Set only on a change, so holding the same key does not call setActive() again.
            if (target.activeSelf() != active) target.setActive(active);
            return true;
        }
    }
    return false;
}

}  // namespace cc
