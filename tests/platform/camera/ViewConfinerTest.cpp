/*
 * Checks that a view rectangle, given by centre, half size and roll, is moved so that it lies
 * inside a polygon. Tests hand the confiner a set of corners, or a component to read them from,
 * and compare the centre it returns with one worked out by hand or with the geometric test in
 * ViewInside. Two of them sweep a grid of centres over concave shapes, where a view can be pushed
 * into more than one arm or tooth. Others cover refused corners, after which centres come back
 * unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/camera/PlaneGeometry.h"
#include "platform/camera/ViewConfiner.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"

using engine::Vector2;
using engine::ViewConfiner;

namespace {

// Counter-clockwise, while the L below runs clockwise, so both windings are in use throughout.
const std::vector<Vector2> kRectangle{{0, 0}, {100, 0}, {100, 50}, {0, 50}};
// Two arms 20 wide meeting at the origin, with the concave corner at (20, 20); clockwise.
const std::vector<Vector2> kL{{0, 0}, {0, 60}, {20, 60}, {20, 20}, {60, 20}, {60, 0}};

class Confiner : public ::testing::Test {
protected:
    void TearDown() override { engine::Engine::Reset(); }
    ViewConfiner& confiner = engine::SceneObject::Create("vcam").Attach<ViewConfiner>();
};

// The view's corners are inside the polygon and no polygon corner pokes into the view.
::testing::AssertionResult ViewInside(const std::vector<Vector2>& polygon, Vector2 centre, Vector2 half) {
    constexpr float kSlack = 1e-3f;
    // A confined view usually touches the boundary, where rounding could put a corner just
    // outside. Shrinking the half size by a thousandth keeps such corners inside.
    const Vector2 inner = half * (1 - kSlack);
    for (Vector2 sign : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}}) {
        const Vector2 corner = centre + Vector2{sign.x * inner.x, sign.y * inner.y};
        if (!engine::plane::Contains(polygon, corner)) {
            return ::testing::AssertionFailure() << "view corner (" << corner.x << ", " << corner.y << ") outside";
        }
    }
    // All four view corners can be inside while a notch narrower than the view cuts in between two
    // of them. The tip of that notch is then a polygon corner within the view, which this loop
    // finds.
    for (Vector2 p : polygon) {
        if (std::fabs(p.x - centre.x) < half.x - kSlack && std::fabs(p.y - centre.y) < half.y - kSlack) {
            return ::testing::AssertionFailure() << "bound corner (" << p.x << ", " << p.y << ") inside the view";
        }
    }
    return ::testing::AssertionSuccess();
}

struct Case {
    const char* name;
    Vector2 asked;
    Vector2 expected;
};

TEST_F(Confiner, ARectangleKeepsTheViewInsideAndLeavesViewsThatFitAlone) {
    confiner.SetBounds(kRectangle);
    // With this half size the centres that fit are x from 10 to 90 and y from 5 to 45, so the
    // expected values are the asked ones clamped to those ranges: (120, -30) becomes (90, 5).
    const Vector2 half{10, 5};
    const Case cases[] = {
        {"fits", {50, 25}, {50, 25}},
        {"touching the left edge", {10, 25}, {10, 25}},
        {"past the left edge", {3, 25}, {10, 25}},
        {"past the top", {50, 49}, {50, 45}},
        {"past a corner", {120, -30}, {90, 5}},
    };
    for (const Case& c : cases) {
        const Vector2 got = confiner.Confine(c.asked, half, 0);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.name;
    }
}

TEST_F(Confiner, AnLShapedBoundMovesAViewInTheNotchToTheNearestArm) {
    confiner.SetBounds(kL);
    const Vector2 half{8, 6};
    // Centres that fit: x in [8, 52], y in [6, 14] along the bottom arm; x in [8, 12],
    // y in [6, 54] up the left arm.
    const Case cases[] = {
        {"in the bottom arm", {30, 10}, {30, 10}},
        {"in the left arm", {10, 40}, {10, 40}},
        {"deep in the notch, nearer the bottom arm", {40, 40}, {40, 14}},
        {"just past the concave corner", {25, 25}, {25, 14}},
        {"nearer the left arm", {20, 45}, {12, 45}},
        {"in the bottom arm but its view reaches into the notch", {30, 17}, {30, 14}},
    };
    // The nearest arm wins. From (40, 40) the bottom arm is 40 - 14 = 26 away and the left arm 40
    // - 12 = 28, so the view drops to y 14. From (25, 25) it is 11 against 13, and from (20, 45)
    // it is 31 against 8, which sends the view left.
    for (const Case& c : cases) {
        const Vector2 got = confiner.Confine(c.asked, half, 0);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.name;
        EXPECT_TRUE(ViewInside(kL, got, half)) << c.name;
    }
}

TEST_F(Confiner, EveryConfinedViewLiesInsideTheLShapeAndMovesNoFurtherThanItMust) {
    confiner.SetBounds(kL);
    const Vector2 half{8, 6};
    // The grid reaches 20 units past the L on every side, so it asks for centres outside the
    // bounds, in the notch and in both arms.
    for (float x = -20; x <= 80; x += 2.5f) {
        for (float y = -20; y <= 80; y += 2.5f) {
            const Vector2 got = confiner.Confine({x, y}, half, 0);
            ASSERT_TRUE(ViewInside(kL, got, half)) << "asked (" << x << ", " << y << ")";
            // A view that already fits must come back where it was, or a still camera would drift.
            if (ViewInside(kL, {x, y}, half)) {
                ASSERT_NEAR(got.x, x, 1e-3f);
                ASSERT_NEAR(got.y, y, 1e-3f);
            }
        }
    }
}

TEST_F(Confiner, ARolledViewIsConfinedByItsTurnedExtent) {
    confiner.SetBounds(kRectangle);
    // A quarter turn swaps the half size to 5 wide and 10 high, so the view stops at x 5. The half
    // turn below leaves it at 10 by 5 and the view stops at x 10.
    const Vector2 got = confiner.Confine({-40, 25}, {10, 5}, 90);
    EXPECT_NEAR(got.x, 5, 1e-3f);
    EXPECT_NEAR(got.y, 25, 1e-3f);
    const Vector2 upsideDown = confiner.Confine({-40, 25}, {10, 5}, 180);
    EXPECT_NEAR(upsideDown.x, 10, 1e-3f);
}

TEST_F(Confiner, AViewLargerThanTheBoundsIsCentredWhereItCannotFit) {
    confiner.SetBounds({{0, 0}, {10, 0}, {10, 100}, {0, 100}});
    engine::LogCapture log;
    // The view is 40 wide in bounds 10 wide, so x goes to the middle, 5, from either side. It is
    // 10 high in bounds 100 high, so y keeps the asked value.
    const Vector2 a = confiner.Confine({-30, 50}, {20, 5}, 0);
    const Vector2 b = confiner.Confine({40, 70}, {20, 5}, 0);
    EXPECT_NEAR(a.x, 5, 0.01f);
    EXPECT_NEAR(a.y, 50, 0.01f) << "free along the direction it fits in";
    EXPECT_NEAR(b.x, 5, 0.01f);
    EXPECT_NEAR(b.y, 70, 0.01f);
    // Two confinements against the same bounds give one warning, so a view that cannot fit does
    // not fill the log frame after frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// A cog of `corners` corners, its teeth 20 deep: concave all round.
std::vector<Vector2> Cog(int corners) {
    std::vector<Vector2> cog;
    for (int i = 0; i < corners; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        // Even corners are tips and odd ones are roots. The count has to be even: with an odd
        // count the last corner and the first would both be tips.
        const float r = i % 2 == 0 ? 100.0f : 80.0f;
        cog.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return cog;
}

// As many corners as bounds may have, each hull cut only by its neighbours.
TEST_F(Confiner, EveryConfinedViewLiesInsideACogOfTheMostCornersAllowed) {
    const std::vector<Vector2> cog = Cog(static_cast<int>(ViewConfiner::kMaxCorners));
    confiner.SetBounds(cog);
    // Stops here if the largest allowed count is refused, since the sweep below would then run
    // without bounds.
    ASSERT_TRUE(confiner.HasBounds());
    const Vector2 half{8, 6};
    // The tips lie 100 from the origin, so a grid out to 120 also asks for centres beyond them.
    for (float x = -120; x <= 120; x += 7.5f) {
        for (float y = -120; y <= 120; y += 7.5f) {
            const Vector2 got = confiner.Confine({x, y}, half, 0);
            ASSERT_TRUE(ViewInside(cog, got, half)) << "asked (" << x << ", " << y << ")";
            if (ViewInside(cog, {x, y}, half)) {
                ASSERT_NEAR(got.x, x, 1e-3f);
                ASSERT_NEAR(got.y, y, 1e-3f);
            }
        }
    }
}

TEST_F(Confiner, OddBoundsAreRefusedWithAnErrorAndLeaveTheViewUnbounded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::vector<Vector2>> odd{
        {},
        {{0, 0}, {10, 0}},
        {{0, 0}, {10, 0}, {10, 0}, {0, 0}},  // two distinct corners once repeats are dropped
        {{0, 0}, {10, 10}, {20, 20}},         // no area
        {{0, 0}, {10, 0}, {10, nan}, {0, 10}},
        {{0, 0}, {10, 10}, {10, 0}, {0, 20}},  // a bow tie
        Cog(static_cast<int>(ViewConfiner::kMaxCorners) + 2),
    };
    for (const auto& bounds : odd) {
        // Each round starts from good bounds, so having none afterwards shows that a refused set
        // also drops the bounds that were there before.
        confiner.SetBounds(kRectangle);
        engine::LogCapture log;
        confiner.SetBounds(bounds);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << bounds.size() << " corners";
        EXPECT_FALSE(confiner.HasBounds());
        // This centre is far outside the rectangle, so x would come back as 10 if the earlier
        // bounds were still in force.
        const Vector2 got = confiner.Confine({-500, 7}, {10, 5}, 0);
        EXPECT_EQ(got.x, -500);
    }
}

TEST_F(Confiner, ARepeatedClosingCornerAndEitherWindingAreAccepted) {
    // These corners run clockwise and end on the first one again. The stored copy has to lose the
    // repeat and come back with a positive signed area.
    confiner.SetBounds({{0, 0}, {0, 50}, {100, 50}, {100, 0}, {0, 0}});
    ASSERT_TRUE(confiner.HasBounds());
    EXPECT_EQ(confiner.Bounds().size(), 4u);
    EXPECT_GT(engine::plane::SignedArea(confiner.Bounds()), 0);
    EXPECT_NEAR(confiner.Confine({0, 0}, {10, 5}, 0).x, 10, 1e-3f);
}

}  // namespace

namespace {

// Stands for a polygon collider: corners in world space that move with their object.
class MovingCorners : public engine::Component {
public:
    // Tests overwrite this directly and tell the confiner nothing, so a change can be noticed only
    // by reading WorldPoints again.
    std::vector<Vector2> corners;
    [[nodiscard]] const std::vector<Vector2>& WorldPoints() const { return corners; }
};

TEST_F(Confiner, TrackedBoundsAreFollowedAsTheyMoveAndDropWithTheirSource) {
    auto& source = engine::SceneObject::Create("Camera Magnets").Attach<MovingCorners>();
    source.corners = kRectangle;
    confiner.TrackBounds(source);
    EXPECT_NEAR(confiner.Confine({-40, 25}, {10, 5}, 0).x, 10, 1e-3f);
    // The level turned a quarter about the origin: the bound now stands upright at x <= 0.
    source.corners = {{0, 0}, {0, 100}, {-50, 100}, {-50, 0}};
    // The bounds now span x from -50 to 0, so a view with a half width of 10 can go no further
    // right than x -10. At y 50 it already fits.
    const Vector2 turned = confiner.Confine({20, 50}, {10, 5}, 0);
    EXPECT_NEAR(turned.x, -10, 1e-3f);
    EXPECT_NEAR(turned.y, 50, 1e-3f);
    {
        engine::LogCapture log;
        source.corners = {{0, 0}, {1, 1}};
        // Two corners enclose nothing, so the view is unbounded and x comes back as asked. The
        // refusal has to be remembered for as long as the corners stay the same.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(confiner.Confine({500, 0}, {10, 5}, 0).x, 500);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "refused once, not on every confinement";
    }
    // The source is still tracked after a refusal, so good corners take effect again without
    // another call to TrackBounds.
    source.corners = kRectangle;
    EXPECT_NEAR(confiner.Confine({-40, 25}, {10, 5}, 0).x, 10, 1e-3f);
    // The source reference must not be used after this. Once the frame has run the confiner has to
    // have let go of it too, and -40 comes back unconfined.
    source.Object().Destroy();
    engine::Engine::RunFrame();
    EXPECT_EQ(confiner.Confine({-40, 25}, {10, 5}, 0).x, -40);
    EXPECT_FALSE(confiner.HasBounds());
}

}  // namespace
