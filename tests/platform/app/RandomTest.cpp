/*
 * Checks the integer generator: its range rules, its repeatability and its exact mapping from raw
 * output to range. A helper collects a run of draws, which tests compare between generators with
 * equal seeds. The engine's own generator is held to the same sequence as a default-built one.
 * Each draw advances the generator, so comparisons need generators that have made the same number
 * of draws.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/app/App.hpp"
#include "platform/app/Random.hpp"
#include "platform/engine/Engine.hpp"

namespace {

// Takes the generator by reference, so the caller's sequence moves on by the number of draws made.
std::vector<int> draws(cc::Random& random, int count, int min, int max) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(random.range(min, max));
    return out;
}

TEST(Random, StaysInTheHalfOpenRangeAndReachesEveryValueOfASmallOne) {
    struct Case {
        int min;
        int max;
    };
    const Case cases[] = {
        {0, 1},
        {0, 2},
        {-3, 3},
        {5, 7},
        {-10, -4},
        {INT_MAX - 1, INT_MAX},
        {INT_MIN, INT_MIN + 2},
        {INT_MIN, INT_MAX},
        {-1, INT_MAX},
        {INT_MIN, 1},
    };
    // The fixed seed makes the coverage check below repeatable: the same 2000 draws per case come
    // up on each run.
    cc::Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::set<int> seen;
        for (int v : draws(random, 2000, c.min, c.max)) {
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // Computed in 64 bits because INT_MAX - INT_MIN is 4294967295, which overflows an int.
        const auto width = static_cast<std::int64_t>(c.max) - c.min;
        // A small range must be covered completely: {-3, 3} has width 6 and must yield -3 to 2,
        // with 3 itself excluded.
        if (width <= 6)
            EXPECT_EQ(static_cast<std::int64_t>(seen.size()), width);
        else
            EXPECT_GT(seen.size(), 1000u);  // a wide range hardly repeats
    }
}

TEST(Random, AnEmptyOrReversedRangeGivesItsMinimum) {
    struct Case {
        int min;
        int max;
    };
    const Case cases[] = {{3, 3}, {5, 2}, {0, 0}, {-1, -5}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MIN}};
    cc::Random random;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        // With nothing to choose from, the minimum comes back even when it is the larger bound:
        // range(5, 2) gives 5.
        EXPECT_EQ(random.range(c.min, c.max), c.min);
    }
}

TEST(Random, TheSameSeedRepeatsTheSameSequence) {
    cc::Random a(42);
    cc::Random b(42);
    const std::vector<int> first = draws(a, 200, -50, 50);
    EXPECT_EQ(first, draws(b, 200, -50, 50));

    a.seed(42);  // seeding again starts over
    EXPECT_EQ(draws(a, 200, -50, 50), first);

    cc::Random other(43);
    EXPECT_NE(draws(other, 200, -50, 50), first);
}

TEST(Random, TheMappingIsOurOwnSoEveryLibraryDrawsTheSame) {
    // The generator's first output for its default seed is 3499211612; a
    // library's own distribution could map it anywhere.
    cc::Random random(cc::Random::kDefaultSeed);
    // The remainder is 12, so a first draw from 0 to 100 must be exactly 12. Changing the mapping
    // breaks this even if the values stay well spread.
    EXPECT_EQ(random.range(0, 100), static_cast<int>(3499211612u % 100u));
}

TEST(Random, TheEnginesDiceStartFromTheDefaultSeedSoHeadlessRunsRepeat) {
    cc::Engine a;
    cc::Engine b;
    EXPECT_EQ(draws(a.app().random(), 50, 0, 1000), draws(b.app().random(), 50, 0, 1000));
    cc::Random reference;
    // A third engine is needed because the first two have already advanced by 50 draws.
    cc::Engine c;
    EXPECT_EQ(draws(c.app().random(), 50, 0, 1000), draws(reference, 50, 0, 1000));
}

}  // namespace
