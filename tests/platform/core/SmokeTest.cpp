/*
 * Steps an engine once and checks that its object remains.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"

TEST(Smoke, EngineSteps) {
    cc::Engine engine;
    engine.graph().create("A");
    engine.step();
    EXPECT_NE(engine.graph().find("A"), nullptr);
}
