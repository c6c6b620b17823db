/*
 * Checks how measured frame times become game ticks: a step is held between 1/240 s and 1/15 s,
 * and the first tick after construction or a reset counts as one 1/60 s frame, whatever the time
 * passed in.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/app/sdl/FrameClock.hpp"

namespace cc {
namespace {

TEST(FrameClock, MeasuredFramesAreClampedToSaneSteps) {
    struct Case {
        double seconds;
        Ticks want;
    };
    const Case cases[] = {
        {1.0 / 60.0, kTicksPerFrame60},
        {1.0 / 144.0, kTicksPerSecond / 144},
        {0.0, kTicksPerSecond / 240},  // two frames in the same instant
        {-0.01, kTicksPerSecond / 240},
        {3.0, kTicksPerSecond / 15},  // a stall
        {std::numeric_limits<double>::infinity(), kTicksPerSecond / 15},
        {std::numeric_limits<double>::quiet_NaN(), kTicksPerSecond / 15},
    };
    for (const Case& c : cases) EXPECT_EQ(FrameClock::ticksFor(c.seconds), c.want) << c.seconds;
}

TEST(FrameClock, TimeAwayAfterAResetIsNotGameTime) {
    FrameClock clock;
    EXPECT_EQ(clock.tick(100.0), kTicksPerFrame60);
    // The step comes from the difference of the two readings, 1/120 s, which lies inside the
    // bounds and passes unchanged.
    EXPECT_EQ(clock.tick(100.0 + 1.0 / 120.0), kTicksPerSecond / 120);
    clock.reset();
    EXPECT_EQ(clock.tick(500.0), kTicksPerFrame60);
}

}  // namespace
}  // namespace cc
