/*
 * Feeds made-up activity numbers, one a frame, to the rule that decides when freed memory goes
 * back, and checks which frames it picks. A changed number arms it, and it fires once after
 * kQuietFrames further frames without a change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/runner/FreedMemoryReturn.hpp"

namespace {

// Frames at which memory goes back, for a run of activity numbers, one a frame.
std::vector<int> returnFrames(const std::vector<std::uint64_t>& activity) {
    cc::FreedMemoryReturn returner;
    std::vector<int> frames;
    for (std::size_t i = 0; i < activity.size(); ++i)
        if (returner.afterFrame(activity[i])) frames.push_back(static_cast<int>(i));
    return frames;
}

std::vector<std::uint64_t> steady(std::uint64_t value, int frames) {
    return std::vector<std::uint64_t>(static_cast<std::size_t>(frames), value);
}

TEST(FreedMemoryReturn, GivesBackOnceEachTimeTheGameSettlesAndNeverWhileItKeepsBuilding) {
    constexpr int quiet = cc::FreedMemoryReturn::kQuietFrames;
    EXPECT_TRUE(returnFrames(steady(0, 3 * quiet)).empty()) << "nothing built, nothing to give";

    // Frame 0 brings the change to 5 and the next quiet frames repeat it, so the answer falls at
    // index quiet.
    std::vector<std::uint64_t> load = steady(5, 3 * quiet);
    EXPECT_EQ(returnFrames(load), std::vector<int>{quiet}) << "once, a while after the load";

    std::vector<std::uint64_t> busy;
    // Starts at 1, so even the first frame is a change from nothing built.
    for (int i = 0; i < 3 * quiet; ++i) busy.push_back(static_cast<std::uint64_t>(i + 1));
    EXPECT_TRUE(returnFrames(busy).empty()) << "never in the middle of building";

    std::vector<std::uint64_t> twoLoads = steady(5, 2 * quiet);
    const std::vector<std::uint64_t> second = steady(9, 2 * quiet);
    twoLoads.insert(twoLoads.end(), second.begin(), second.end());
    // The second load starts at frame 2 * quiet and settles quiet frames later: for a quiet of 100
    // the answers come at 100 and 300. The extra parentheses keep the comma in the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(returnFrames(twoLoads), (std::vector<int>{quiet, 3 * quiet}));
}

}  // namespace
