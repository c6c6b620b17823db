/*
 * Gives the tween tests an engine to step by hand, a way to place objects in its graph and a
 * comparison of vectors axis by axis.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/core/GameObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/tween/legacy/LegacyTweens.hpp"

namespace cc::testing {

inline void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An engine whose log stays quiet; steps are 1/60 s frames.
class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { engine.log().setEcho(false); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.step();
    }
    // The position is set as local after parenting, so under a parent it is in the parent's
    // coordinates.
    GameObject& make(const char* name, Vec3 position = {}, GameObject* parent = nullptr) {
        GameObject& o = engine.graph().create(name, parent);
        o.setLocalPosition(position);
        return o;
    }

    // Must stay declared before tweens, which is bound from it.
    Engine engine;
    Tweens& tweens = engine.tweens();
};

}  // namespace cc::testing
