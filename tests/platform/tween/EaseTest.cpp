/*
 * Checks the easing curves at both ends and at chosen points in between. One test walks the enum
 * by number, which relies on the Ease values running from 0 to kEaseCount - 1 without gaps; the
 * other compares single samples with a table of expected values.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/tween/Ease.hpp"

namespace {

using cc::Ease;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    std::set<std::string> names;
    for (int i = 0; i < cc::kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(cc::easeName(ease)));
        // Compared with a tolerance because curves built on sines or powers may miss the exact end
        // by a rounding error.
        EXPECT_NEAR(cc::evaluate(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(cc::evaluate(ease, 1.0f), 1.0f, 1e-6f);
        // A set keeps one copy of equal names, so two curves sharing a name leave it smaller than
        // kEaseCount.
        names.insert(std::string(cc::easeName(ease)));
    }
    // A table row out of step with the enum would repeat a name.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(cc::kEaseCount));
}

// One sample: the curve, the fraction of the way through it, and the value it should have there.
struct Point {
    Ease ease;
    float t;
    float expected;
};

class EaseAt : public ::testing::TestWithParam<Point> {};

TEST_P(EaseAt, MatchesTheCurve) {
    const Point& p = GetParam();
    EXPECT_NEAR(cc::evaluate(p.ease, p.t), p.expected, 1e-5f)
        << cc::easeName(p.ease) << " at " << p.t;
}

// The families can be checked by hand. InQuad at 0.25 is 0.25 squared, 0.0625; OutQuad is its
// mirror, 1 - 0.75 squared = 0.4375. An InOut curve at 0.25 is half its In curve at 0.5, as with
// Bounce: 0.234375 / 2 = 0.1171875. Back is the exception: -0.0996818 is more than half of
// -0.0876975, so its InOut form cannot be built by halving the In form.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseAt,
    ::testing::Values(
        Point{Ease::Linear, 0.5f, 0.5f}, Point{Ease::Linear, 0.25f, 0.25f},
        Point{Ease::InSine, 0.5f, 0.2928932f}, Point{Ease::InSine, 0.25f, 0.0761205f},
        Point{Ease::OutSine, 0.5f, 0.7071068f}, Point{Ease::OutSine, 0.25f, 0.3826834f},
        Point{Ease::InOutSine, 0.5f, 0.5f}, Point{Ease::InOutSine, 0.25f, 0.1464466f},
        Point{Ease::InQuad, 0.5f, 0.25f}, Point{Ease::InQuad, 0.25f, 0.0625f},
        Point{Ease::OutQuad, 0.5f, 0.75f}, Point{Ease::OutQuad, 0.25f, 0.4375f},
        Point{Ease::InOutQuad, 0.5f, 0.5f}, Point{Ease::InOutQuad, 0.25f, 0.125f},
        Point{Ease::InOutQuad, 0.75f, 0.875f}, Point{Ease::InCubic, 0.5f, 0.125f},
        Point{Ease::OutCubic, 0.5f, 0.875f}, Point{Ease::OutCubic, 0.25f, 0.578125f},
        Point{Ease::InOutCubic, 0.5f, 0.5f}, Point{Ease::InOutCubic, 0.25f, 0.0625f},
        Point{Ease::InQuart, 0.5f, 0.0625f}, Point{Ease::OutQuart, 0.5f, 0.9375f},
        Point{Ease::OutQuart, 0.25f, 0.68359375f}, Point{Ease::InOutQuart, 0.25f, 0.03125f},
        Point{Ease::InQuint, 0.5f, 0.03125f}, Point{Ease::OutQuint, 0.5f, 0.96875f},
        Point{Ease::InOutQuint, 0.25f, 0.015625f}, Point{Ease::InExpo, 0.5f, 0.03125f},
        Point{Ease::InExpo, 0.25f, 0.0055243f}, Point{Ease::OutExpo, 0.5f, 0.96875f},
        Point{Ease::InOutExpo, 0.5f, 0.5f}, Point{Ease::InOutExpo, 0.25f, 0.015625f},
        Point{Ease::InCirc, 0.5f, 0.1339746f}, Point{Ease::OutCirc, 0.5f, 0.8660254f},
        Point{Ease::InOutCirc, 0.5f, 0.5f}, Point{Ease::InOutCirc, 0.25f, 0.0669873f},
        // Back overshoots: below 0 on the way in, above 1 on the way out.
        Point{Ease::InBack, 0.5f, -0.0876975f}, Point{Ease::OutBack, 0.5f, 1.0876975f},
        Point{Ease::InOutBack, 0.5f, 0.5f}, Point{Ease::InOutBack, 0.25f, -0.0996818f},
        Point{Ease::InElastic, 0.5f, -0.015625f}, Point{Ease::OutElastic, 0.5f, 1.015625f},
        Point{Ease::InOutElastic, 0.5f, 0.5f}, Point{Ease::InBounce, 0.5f, 0.234375f},
        Point{Ease::OutBounce, 0.5f, 0.765625f}, Point{Ease::InOutBounce, 0.5f, 0.5f},
        Point{Ease::InOutBounce, 0.25f, 0.1171875f}));

}  // namespace
