/*
 * Checks the easing curves in three passes: the end values of each code, known values at one or
 * two inner points per code, and a sweep of eleven points against closed forms computed in double.
 * The first two passes go from a number through EaseFromCode to Eased, while the sweep starts from
 * the enumerators themselves. CoverEveryCode joins the two views by requiring that row i of the
 * closed-form table holds the enumerator whose value is i. Codes outside the range are tested
 * last, for their fallback and their log entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "platform/core/Log.h"
#include "platform/tween/Ease.h"
#include "support/CaseNames.h"

using engine::Ease;
using engine::Eased;
using engine::EaseFromCode;

namespace {

// Tweens rest on their end values, so a curve that misses 0 or 1 would leave a visible error at
// the start or the end. The loop follows kLastEaseCode, which brings a newly added code under this
// test without an edit here.
TEST(Ease, EveryCodeMapsZeroToZeroAndOneToOne) {
    for (int code = 0; code <= engine::kLastEaseCode; ++code) {
        const Ease ease = EaseFromCode(code);
        EXPECT_NEAR(Eased(ease, 0), 0, 1e-6) << "code " << code;
        EXPECT_NEAR(Eased(ease, 1), 1, 1e-6) << "code " << code;
    }
}

// Holds the raw number instead of the enumerator, so a wrong mapping in EaseFromCode fails the
// test just as a wrong curve does.
struct Point {
    int code;
    float t;
    float expected;
};

// GoogleTest finds this through argument-dependent lookup when it prints a parameter, so it has to
// stay in the same namespace as Point.
void PrintTo(const Point& p, std::ostream* out) { *out << "code " << p.code << " at " << p.t; }

// Values of the standard curves inside the range, so in/out swaps and wrong constants show.
class EaseCurve : public ::testing::TestWithParam<Point> {};

TEST_P(EaseCurve, MatchesTheStandardCurve) {
    const Point p = GetParam();
    EXPECT_NEAR(Eased(EaseFromCode(p.code), p.t), p.expected, 1e-5) << "code " << p.code << " at " << p.t;
}

// In and out curves are sampled at 0.5, where they differ: quadratic gives 0.25 and 0.75. In-out
// curves pass through 0.5 there whatever their power, so they are sampled at 0.25, where quadratic
// gives 2 * 0.0625 = 0.125. The quintic and exponential rows share their numbers, since 0.5^5 and
// 2^-5 are both 0.03125; the closed-form sweep tells them apart, for example at 0.25 with about
// 0.001 against 0.0055.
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
                      Point{23, 0.5f, -0.015625f}, Point{24, 0.5f, 1.015625f}, Point{25, 0.25f, 0.0119726f},
                      Point{26, 0.5f, -0.0876975f}, Point{27, 0.5f, 1.0876975f}, Point{28, 0.25f, -0.0996818f},
                      Point{29, 0.5f, 0.234375f}, Point{30, 0.5f, 0.765625f}, Point{31, 0.25f, 0.1171875f},
                      // flash: five legs, there and back, ending at the end
                      Point{32, 0.2f, 1.0f}, Point{32, 0.5f, 0.5f}, Point{33, 0.5f, 0.75f},
                      Point{34, 0.5f, 0.25f}, Point{35, 0.25f, 0.625f}),
    testsupport::PrintedName());

// The standard closed forms, in double, written apart from the engine's curves.
namespace closed {
constexpr double kPi = std::numbers::pi;
// kC3 is kC1 + 1 so that BackIn, kC3 * x^3 - kC1 * x^2, comes to exactly 1 at x = 1. kC2 is the
// larger overshoot used by the two half-length curves of BackInOut.
constexpr double kC1 = 1.70158, kC2 = kC1 * 1.525, kC3 = kC1 + 1;
// Radians per unit of the scaled input: kC4 makes a full sine turn every 3 units of x * 10, and
// kC5 every 4.5 units of x * 20.
constexpr double kC4 = 2 * kPi / 3, kC5 = 2 * kPi / 4.5;

// Four parabolas that meet at height 1. n equals d * d, so the first arc reaches 1 at x = 1/d, and
// the added constants are the low points of the later arcs. At x = 0.5 the second arc applies:
// 7.5625 * (0.5 - 0.54545)^2 + 0.75 = 0.765625.
double BounceOut(double x) {
    constexpr double n = 7.5625, d = 2.75;
    if (x < 1 / d) return n * x * x;
    if (x < 2 / d) return n * (x - 1.5 / d) * (x - 1.5 / d) + 0.75;
    if (x < 2.5 / d) return n * (x - 2.25 / d) * (x - 2.25 / d) + 0.9375;
    return n * (x - 2.625 / d) * (x - 2.625 / d) + 0.984375;
}
// Five legs to the end and back, settling at the end.
double Flash(double u) {
    if (u >= 1) return 1;
    const double x = u * 5;
    const double leg = std::floor(x);
    // Even legs climb and odd legs fall, so the fifth leg, number 4, climbs to the end value. For
    // u = 0.25, x is 1.25, which lies on leg 1 and gives 1 - 0.25 = 0.75.
    return static_cast<int>(leg) % 2 == 0 ? x - leg : 1 - (x - leg);
}
double QuadInOut(double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }
// The exponential and elastic forms name their ends, which the formula misses by 2^-10.
template <double (*F)(double)>
double WithEnds(double x) {
    // The curve is a template argument, so each instance is an ordinary function that fits the
    // plain pointer in ClosedForm. The inner formula is not called at or beyond the ends, where
    // its miss would be far larger than the tolerance of the sweep.
    return x <= 0 ? 0 : x >= 1 ? 1 : F(x);
}
double ExpInOut(double x) { return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2; }
// The phase puts the sine at -1 when x = 1: (10 - 10.75) * 120 degrees is -90 degrees, and the
// leading minus turns that into an end value of 1. ElasticOut uses 0.75 in the same way to start
// from 0.
double ElasticIn(double x) { return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * kC4); }
double ElasticOut(double x) { return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * kC4) + 1; }
// At x = 0.5 the power is 1 and the angle is (10 - 11.125) * 80 = -90 degrees. The first branch
// therefore arrives at 0.5 and the second leaves from -0.5 + 1 = 0.5, without a jump.
double ElasticInOut(double x) {
    return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * kC5)) / 2
                   : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * kC5)) / 2 + 1;
}
}  // namespace closed

struct ClosedForm {
    Ease ease;
    // Becomes part of the test's name, so it must be unique in the table and made of characters
    // GoogleTest accepts there.
    const char* name;
    // A plain function pointer, which a lambda converts to only while it captures nothing; shared
    // constants therefore live in the closed namespace.
    double (*curve)(double);
};

void PrintTo(const ClosedForm& c, std::ostream* out) { *out << c.name; }

// The order matters: a row's index must equal the numeric value of its enumerator, which
// CoverEveryCode checks. A new ease needs its row at that index.
const ClosedForm kClosedForms[] = {
    {Ease::Unset, "Unset", [](double x) { return 1 - (1 - x) * (1 - x); }},
    {Ease::Linear, "Linear", [](double x) { return x; }},
    {Ease::SineIn, "SineIn", [](double x) { return 1 - std::cos(x * closed::kPi / 2); }},
    {Ease::SineOut, "SineOut", [](double x) { return std::sin(x * closed::kPi / 2); }},
    {Ease::SineInOut, "SineInOut", [](double x) { return -(std::cos(closed::kPi * x) - 1) / 2; }},
    {Ease::QuadraticIn, "QuadraticIn", [](double x) { return x * x; }},
    {Ease::QuadraticOut, "QuadraticOut", [](double x) { return 1 - (1 - x) * (1 - x); }},
    {Ease::QuadraticInOut, "QuadraticInOut", closed::QuadInOut},
    {Ease::CubicIn, "CubicIn", [](double x) { return x * x * x; }},
    {Ease::CubicOut, "CubicOut", [](double x) { return 1 - std::pow(1 - x, 3); }},
    {Ease::CubicInOut, "CubicInOut", [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; }},
    {Ease::QuarticIn, "QuarticIn", [](double x) { return std::pow(x, 4); }},
    {Ease::QuarticOut, "QuarticOut", [](double x) { return 1 - std::pow(1 - x, 4); }},
    {Ease::QuarticInOut, "QuarticInOut", [](double x) { return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2; }},
    {Ease::QuinticIn, "QuinticIn", [](double x) { return std::pow(x, 5); }},
    {Ease::QuinticOut, "QuinticOut", [](double x) { return 1 - std::pow(1 - x, 5); }},
    {Ease::QuinticInOut, "QuinticInOut", [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2; }},
    {Ease::ExponentialIn, "ExponentialIn", [](double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); }},
    {Ease::ExponentialOut, "ExponentialOut", [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
    {Ease::ExponentialInOut, "ExponentialInOut", closed::WithEnds<closed::ExpInOut>},
    {Ease::CircularIn, "CircularIn", [](double x) { return 1 - std::sqrt(1 - x * x); }},
    {Ease::CircularOut, "CircularOut", [](double x) { return std::sqrt(1 - (x - 1) * (x - 1)); }},
    {Ease::CircularInOut, "CircularInOut",
     [](double x) {
         // Two quarter circles at half size joined at (0.5, 0.5). At x = 0.25 the first gives (1 -
         // sqrt(0.75)) / 2 = 0.0669873, the value listed for code 22.
         return x < 0.5 ? (1 - std::sqrt(1 - 4 * x * x)) / 2 : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
     }},
    {Ease::ElasticIn, "ElasticIn", closed::WithEnds<closed::ElasticIn>},
    {Ease::ElasticOut, "ElasticOut", closed::WithEnds<closed::ElasticOut>},
    {Ease::ElasticInOut, "ElasticInOut", closed::WithEnds<closed::ElasticInOut>},
    {Ease::BackIn, "BackIn", [](double x) { return closed::kC3 * x * x * x - closed::kC1 * x * x; }},
    {Ease::BackOut, "BackOut",
     [](double x) { return 1 + closed::kC3 * std::pow(x - 1, 3) + closed::kC1 * std::pow(x - 1, 2); }},
    {Ease::BackInOut, "BackInOut",
     [](double x) {
         // Each half is a back curve over twice the input and half the height. At x = 0.25 it
         // gives 0.25 * (3.59491 * 0.5 - 2.59491) / 2, about -0.09968, so the curve dips below its
         // start.
         return x < 0.5 ? (std::pow(2 * x, 2) * ((closed::kC2 + 1) * 2 * x - closed::kC2)) / 2
                        : (std::pow(2 * x - 2, 2) * ((closed::kC2 + 1) * (x * 2 - 2) + closed::kC2) + 2) / 2;
     }},
    {Ease::BounceIn, "BounceIn", [](double x) { return 1 - closed::BounceOut(1 - x); }},
    {Ease::BounceOut, "BounceOut", closed::BounceOut},
    {Ease::BounceInOut, "BounceInOut",
     [](double x) {
         return x < 0.5 ? (1 - closed::BounceOut(1 - 2 * x)) / 2 : (1 + closed::BounceOut(2 * x - 1)) / 2;
     }},
    {Ease::Flash, "Flash", closed::Flash},
    {Ease::FlashIn, "FlashIn", [](double x) { return closed::Flash(x * x); }},
    {Ease::FlashOut, "FlashOut", [](double x) { return closed::Flash(1 - (1 - x) * (1 - x)); }},
    {Ease::FlashInOut, "FlashInOut", [](double x) { return closed::Flash(closed::QuadInOut(x)); }},
};

class EaseClosedForm : public ::testing::TestWithParam<ClosedForm> {};

// Points off the flash legs' corners, where a float and a double may fall on either side.
TEST_P(EaseClosedForm, MatchesItAcrossTheRange) {
    const ClosedForm& c = GetParam();
    for (const double t : {0.0, 0.05, 0.13, 0.25, 0.37, 0.5, 0.61, 0.75, 0.87, 0.95, 1.0}) {
        // The engine receives t rounded to float while the closed form keeps the double, so the
        // inputs differ by up to about 3e-8. The tolerance has to absorb that, times the slope of
        // the curve, as well as float arithmetic.
        EXPECT_NEAR(Eased(c.ease, static_cast<float>(t)), c.curve(t), 2e-5) << c.name << " at " << t;
    }
}

TEST(EaseClosedForms, CoverEveryCode) {
    // Has to be an ASSERT: the loop below indexes the table up to kLastEaseCode and would read
    // past its end if a row were absent.
    ASSERT_EQ(std::size(kClosedForms), static_cast<std::size_t>(engine::kLastEaseCode + 1));
    for (int code = 0; code <= engine::kLastEaseCode; ++code) {
        EXPECT_EQ(static_cast<int>(kClosedForms[code].ease), code) << kClosedForms[code].name;
    }
}

std::string ClosedFormName(const ::testing::TestParamInfo<ClosedForm>& c) { return c.param.name; }

INSTANTIATE_TEST_SUITE_P(AllCodes, EaseClosedForm, ::testing::ValuesIn(kClosedForms), ClosedFormName);

TEST(Ease, UnknownCodeIsLoggedAndReadsAsTheDefault) {
    // Must exist before the calls below so that it sees their messages. The codes tried are the
    // first one above the range and the first one below it, with one error expected for each.
    engine::LogCapture log;
    EXPECT_EQ(EaseFromCode(36), engine::kDefaultEase);
    EXPECT_EQ(EaseFromCode(-1), engine::kDefaultEase);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("ease code 36"));
}

}  // namespace
