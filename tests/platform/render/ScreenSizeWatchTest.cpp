#include <gtest/gtest.h>

#include <vector>

#include "platform/render/ScreenSizeWatch.hpp"

namespace cc {
namespace {

// The frames on which the watch says a size has settled, for a screen size a frame.
std::vector<int> settledFrames(const std::vector<Vec2>& sizes) {
    ScreenSizeWatch watch;
    std::vector<int> frames;
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i)
        if (watch.settled(sizes[static_cast<std::size_t>(i)])) frames.push_back(i);
    return frames;
}

std::vector<Vec2> hold(std::vector<Vec2> sizes, Vec2 size, int frames) {
    sizes.insert(sizes.end(), static_cast<std::size_t>(frames), size);
    return sizes;
}

TEST(ScreenSizeWatch, SaysOnceThatANewSizeHasHeld) {
    constexpr int kStill = ScreenSizeWatch::kStillFrames;
    const Vec2 a{1200, 800}, b{900, 700}, c{901, 700};
    EXPECT_EQ(settledFrames(hold({}, a, 3 * kStill)), std::vector<int>{})
        << "the first size is no change";
    EXPECT_EQ(settledFrames(hold(hold({}, a, 5), b, 3 * kStill)), std::vector<int>{5 + kStill})
        << "once, a moment after the change";
    // Sizes that do not hold: only the last one that does settles.
    std::vector<Vec2> storm = hold({}, a, 5);
    for (int i = 0; i < 10; ++i) storm = hold(storm, i % 2 ? b : c, kStill - 1);
    EXPECT_EQ(settledFrames(hold(storm, a, 2 * kStill)),
              std::vector<int>{5 + 10 * (kStill - 1) + kStill});
}

}  // namespace
}  // namespace cc
