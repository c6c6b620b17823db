/*
 * Checks what a freshly built engine reports for orientation, reachability, cursor and quit state,
 * and that a later orientation request replaces an earlier one.
 */
#include <gtest/gtest.h>

#include "platform/app/App.hpp"
#include "platform/engine/Engine.hpp"

namespace {

TEST(AppSettings, DefaultsSuitAHeadlessLandscapeRunOnline) {
    cc::Engine engine;
    EXPECT_EQ(engine.app().requestedOrientation(), cc::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(engine.app().reachability(), cc::Reachability::ViaLocalNetwork);
    EXPECT_TRUE(engine.input().cursorVisible());
    EXPECT_FALSE(engine.app().quitRequested());
}

TEST(AppSettings, AnOrientationRequestIsRecordedTheLastOneWins) {
    cc::Engine engine;
    engine.app().requestOrientation(cc::ScreenOrientation::Portrait);
    // Replaces Portrait rather than queueing behind it, so the getter returns LandscapeRight.
    engine.app().requestOrientation(cc::ScreenOrientation::LandscapeRight);
    EXPECT_EQ(engine.app().requestedOrientation(), cc::ScreenOrientation::LandscapeRight);
}

}  // namespace
