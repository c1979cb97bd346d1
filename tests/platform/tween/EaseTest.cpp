#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/tween/Ease.h"
#include "support/CaseNames.h"

using engine::Ease;
using engine::Eased;
using engine::EaseFromCode;

namespace {

TEST(Ease, EveryCodeMapsZeroToZeroAndOneToOne) {
    for (int code = 0; code <= engine::kLastEaseCode; ++code) {
        const Ease ease = EaseFromCode(code);
        EXPECT_NEAR(Eased(ease, 0), 0, 1e-6) << "code " << code;
        EXPECT_NEAR(Eased(ease, 1), 1, 1e-6) << "code " << code;
    }
}

struct Point {
    int code;
    float t;
    float expected;
};

void PrintTo(const Point& p, std::ostream* out) { *out << "code " << p.code << " at " << p.t; }

// Values of the standard curves inside the range, so in/out swaps and wrong constants show.
class EaseCurve : public ::testing::TestWithParam<Point> {};

TEST_P(EaseCurve, MatchesTheStandardCurve) {
    const Point p = GetParam();
    EXPECT_NEAR(Eased(EaseFromCode(p.code), p.t), p.expected, 1e-5) << "code " << p.code << " at " << p.t;
}

INSTANTIATE_TEST_SUITE_P(
    AllCodes, EaseCurve,
    ::testing::Values(Point{0, 0.5f, 0.75f},  // unset: the default out-quadratic
                      Point{1, 0.3f, 0.3f},
                      Point{2, 0.5f, 0.2928932f}, Point{3, 0.5f, 0.7071068f}, Point{4, 0.25f, 0.1464466f},
                      Point{5, 0.5f, 0.25f}, Point{6, 0.5f, 0.75f}, Point{7, 0.25f, 0.125f},
                      Point{8, 0.5f, 0.125f}, Point{9, 0.5f, 0.875f}, Point{10, 0.25f, 0.0625f},
                      Point{11, 0.5f, 0.0625f}, Point{12, 0.5f, 0.9375f}, Point{13, 0.25f, 0.03125f},
                      Point{14, 0.5f, 0.03125f}, Point{15, 0.5f, 0.96875f}, Point{16, 0.25f, 0.015625f},
                      Point{17, 0.5f, 0.03125f}, Point{18, 0.5f, 0.96875f}, Point{19, 0.25f, 0.015625f},
                      Point{20, 0.5f, 0.1339746f}, Point{21, 0.5f, 0.8660254f}, Point{22, 0.25f, 0.0669873f},
                      Point{23, 0.5f, -0.015625f}, Point{24, 0.5f, 1.015625f}, Point{25, 0.25f, -0.0078125f},
                      Point{26, 0.5f, -0.0876975f}, Point{27, 0.5f, 1.0876975f}, Point{28, 0.25f, -0.0996818f},
                      Point{29, 0.5f, 0.234375f}, Point{30, 0.5f, 0.765625f}, Point{31, 0.25f, 0.1171875f},
                      // flash: five legs, there and back, ending at the end
                      Point{32, 0.2f, 1.0f}, Point{32, 0.5f, 0.5f}, Point{33, 0.5f, 0.75f},
                      Point{34, 0.5f, 0.25f}, Point{35, 0.25f, 0.625f}),
    testsupport::PrintedName());

TEST(Ease, UnknownCodeIsLoggedAndReadsAsTheDefault) {
    engine::LogCapture log;
    EXPECT_EQ(EaseFromCode(36), engine::kDefaultEase);
    EXPECT_EQ(EaseFromCode(-1), engine::kDefaultEase);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("ease code 36"));
}

}  // namespace
