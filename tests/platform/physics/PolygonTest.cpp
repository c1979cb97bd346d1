/*
 * Checks polygon colliders from the splitting of their outline into triangles up to their
 * behaviour in the running world. The triangulation is tested on plain point lists without an
 * engine, the rest on scene objects through the fixture. Those tests cover concave triggers,
 * world-space points, refused dimensions and debug lines. Log capture and the pending debug lines
 * are read as counts, so what runs before each reading matters.
 */
#include <array>

#include "platform/core/DebugLines.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Triangulate.h"

using engine::PhysicsWorld;
using engine::PolygonCollider;
using engine::RayHit;
using engine::SceneObject;
using engine::Triangle2;
using engine::Vector2;
using engine::Vector3;
using testsupport::PhysicsTest;
using testsupport::TriggerRecorder;
using Journal = std::vector<std::string>;

namespace {

// Sums half the cross product of two edges for each triangle. The sign is kept on purpose: a
// clockwise triangle subtracts, so the total matches the polygon's area only if the winding is
// right as well as the coverage.
float Area(const std::vector<Triangle2>& triangles) {
    float sum = 0;
    for (const auto& t : triangles) {
        sum += ((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x)) / 2;
    }
    return sum;
}

TEST(Triangulate, SplitsSimplePolygonsIntoTrianglesCoveringTheirAreaAndRefusesTheRest) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        bool ok;
        float area;
    };
    // The L is a 3 by 1 bar plus a 1 by 2 upright, area 5. In the side-corner case the point (1,
    // 0) lies on a straight edge and must not spoil the split. The crossing outline fails because
    // the edge from (0, 0) to (2, 2) cuts the one from (2, 0) to (0, 2).
    const Case cases[] = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true, 4},
        {"clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, true, 4},
        {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, true, 5},
        {"corner on a straight side", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, true, 4},
        {"crossing edges", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, false, 0},
        {"flat", {{0, 0}, {1, 0}, {2, 0}}, false, 0},
        {"two points", {{0, 0}, {1, 0}}, false, 0},
    };
    for (const Case& c : cases) {
        std::vector<Triangle2> triangles;
        EXPECT_EQ(engine::Triangulate(c.points, triangles), c.ok) << c.name;
        EXPECT_NEAR(Area(triangles), c.area, 1e-5f) << c.name << ": counter-clockwise triangles covering it";
    }
}

using Polygons = PhysicsTest;

TEST_F(Polygons, AConcaveTriggerReportsWhatIsInsideItsAreaOnly) {
    auto& o = SceneObject::Create("L");
    auto& polygon = o.Attach<PolygonCollider>();
    // An L with arms 2 wide inside a 6 by 6 square. The notch capsule covers x 4 to 5 and y 3.5 to
    // 5.5, inside that square but outside both arms, so a test against bounds or a convex hull
    // would wrongly report it.
    polygon.SetPoints({{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}});
    polygon.SetTrigger(true);
    o.Attach<TriggerRecorder>(j, "L", false);
    CapsuleBody("notch", {4.5f, 4.5f, 0});
    CapsuleBody("arm", {4.5f, 1, 0});
    Steps(1);
    EXPECT_EQ(j, Journal{"L enter arm"});
}

TEST_F(Polygons, WorldPointsFollowPositionScaleAndTurnAboutZ) {
    auto& o = SceneObject::Create("bounds");
    o.GetTransform().SetPosition({10, 0, 3});
    o.GetTransform().SetLocalScale({2, 1, 1});
    o.GetTransform().SetLocalEulerAngles({0, 0, 90});
    auto& polygon = o.Attach<PolygonCollider>();
    polygon.SetPoints({{0, 0}, {1, 0}, {1, 1}});
    // Points are scaled, then turned, then moved. (1, 1) becomes (2, 1), turns to (-1, 2) and
    // lands on (9, 2). No step runs in this test, so the points must follow the transform without
    // one.
    const auto& points = polygon.WorldPoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[1].x, 10, 1e-5f);
    EXPECT_NEAR(points[1].y, 2, 1e-5f);
    EXPECT_NEAR(points[2].x, 9, 1e-5f);
    EXPECT_NEAR(points[2].y, 2, 1e-5f);
    o.GetTransform().SetPosition({0, 0, 0});
    EXPECT_NEAR(polygon.WorldPoints()[1].x, 0, 1e-5f) << "refreshed after a move";
}

TEST_F(Polygons, BadDimensionsAreRefusedWithAnErrorAndTheOldShapeStays) {
    auto& o = SceneObject::Create("shapes");
    auto& polygon = o.Attach<PolygonCollider>();
    polygon.SetPoints({{0, 0}, {1, 0}, {1, 1}});
    auto& box = o.Attach<engine::BoxCollider>();
    auto& capsule = o.Attach<engine::CapsuleCollider>();
    // Capturing starts after the valid setup, so the six bad calls below account for one error
    // each.
    engine::LogCapture log;
    polygon.SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    polygon.SetDepth(0);
    box.SetSize({1, 0, 1});
    box.SetCentre({NAN, 0, 0});
    capsule.SetRadius(-1);
    capsule.SetHeight(INFINITY);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6);
    EXPECT_EQ(polygon.Points().size(), 3u);
    EXPECT_EQ(box.Size(), Vector3::One());
    EXPECT_EQ(capsule.Height(), 2.0f);
    // Zero scale is a legitimate passing state, unlike a bad dimension: the shapes vanish from ray
    // casts, and the error count must stay at 6.
    o.GetTransform().SetLocalScale({0, 0, 0});  // a pop-in tween's first frame
    Steps(1);
    std::array<RayHit, 1> hit{};
    EXPECT_EQ(PhysicsWorld::Raycast({-5, 0.5f, 0}, {1, 0, 0}, 10, hit, ~0u), 0) << "scaled to nothing";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6) << "and no error for it";
}

TEST_F(Polygons, DebugLinesOutlineCollidersEachFrameAndRaysAsTheyAreCast) {
    using engine::DebugLines;
    Box("box", {0, 0, 2}, {1, 1, 1});
    Steps(1);
    EXPECT_TRUE(DebugLines::Pending().empty()) << "off by default";
    DebugLines::SetEnabled(true);
    std::array<RayHit, 1> hit{};
    PhysicsWorld::Raycast({-5, 0, 2}, {1, 0, 0}, 10, hit, ~0u);
    ASSERT_EQ(DebugLines::Pending().size(), 1u);
    EXPECT_TRUE(engine::math::Approximately(DebugLines::Pending()[0].start, {-5, 0, 2}));
    // The line shows the whole ray, start plus direction times 10, although the box is met at x
    // -0.5.
    EXPECT_TRUE(engine::math::Approximately(DebugLines::Pending()[0].end, {5, 0, 2}));
    // Drops the ray's line, which would otherwise be counted with the four sides of the box.
    DebugLines::Clear();
    Steps(1);
    const auto& lines = DebugLines::Pending();
    ASSERT_EQ(lines.size(), 4u) << "the box's four sides";
    for (const auto& line : lines) EXPECT_FLOAT_EQ(line.start.z, 2) << "at the box's depth";
}

}  // namespace
