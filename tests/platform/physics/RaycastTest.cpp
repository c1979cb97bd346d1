/*
 * Checks what a ray cast reports: which colliders, in what order, with what distance, and which
 * rays are refused. The fixture sets three boxes along +x and runs one step so that casts can find
 * them. Cast fills the shared hits buffer and returns the number of hits, so a test should read
 * entries only below that count and before the next cast.
 */
#include <array>

#include "platform/core/Log.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/scene/Layers.h"

using engine::Layers;
using engine::LayerMask;
using engine::PhysicsWorld;
using engine::RayHit;
using engine::Vector3;
using testsupport::PhysicsTest;

namespace {

constexpr LayerMask kAll = ~LayerMask{0};

// Along +x from the origin: a wall at 3, a trigger at 6, a ledge on "2F" at 9.
class Raycasts : public PhysicsTest {
protected:
    // The boxes are 1 wide, so rays from the origin meet their faces at 2.5, 5.5 and 8.5; the
    // counts and distances in the tests follow from these.
    void SetUp() override {
        Box("wall", {3, 0, 0}, {1, 2, 1});
        Trigger("zone", {6, 0, 0}, {1, 2, 1});
        Box("ledge", {9, 0, 0}, {1, 2, 1}).Object().SetLayer(Layers::IndexOf("2F"));
        Steps(1);
    }

    int Cast(Vector3 origin, Vector3 direction, float length, LayerMask mask = kAll, bool triggers = true) {
        return PhysicsWorld::Raycast(origin, direction, length, hits, mask, triggers);
    }
    std::array<RayHit, 4> hits{};
};

TEST_F(Raycasts, ReportsEveryColliderClosestFirstWithTriggersFlagged) {
    ASSERT_EQ(Cast({0, 0, 0}, {1, 0, 0}, 20), 3);
    EXPECT_EQ(hits[0].collider->Object().Name(), "wall");
    EXPECT_EQ(hits[1].collider->Object().Name(), "zone");
    EXPECT_EQ(hits[2].collider->Object().Name(), "ledge");
    EXPECT_FLOAT_EQ(hits[0].distance, 2.5f);
    EXPECT_TRUE(engine::math::Approximately(hits[0].point, {2.5f, 0, 0}));
    EXPECT_TRUE(engine::math::Approximately(hits[0].normal, {-1, 0, 0}));
    EXPECT_FALSE(hits[0].isTrigger);
    EXPECT_TRUE(hits[1].isTrigger);
}

TEST_F(Raycasts, MasksTriggersLengthAndBufferSizeLimitWhatIsReported) {
    EXPECT_EQ(Cast({0, 0, 0}, {1, 0, 0}, 20, kAll, false), 2) << "without triggers";
    // Both solid boxes are found, so the ground mask covers the wall's layer as well as "2F".
    ASSERT_EQ(Cast({0, 0, 0}, {1, 0, 0}, 20, engine::CollisionMatrix::GroundMask(), false), 2);
    EXPECT_EQ(Cast({0, 0, 0}, {1, 0, 0}, 20, Layers::MaskOf({"2F"})), 1);
    EXPECT_EQ(hits[0].collider->Object().Name(), "ledge");
    EXPECT_EQ(Cast({0, 0, 0}, {1, 0, 0}, 2.4f), 0) << "too short";
    // With the direction normalised, the ray ends at 6 and meets the faces at 2.5 and 5.5. Were
    // its length of 2 to count, the ray would reach 12 and find the ledge too.
    EXPECT_EQ(Cast({0, 0, 0}, {2, 0, 0}, 6), 2) << "the direction's length does not matter";

    // Three colliders lie on the path, but the count is capped at the buffer's size and the
    // farthest one is dropped.
    std::array<RayHit, 2> two{};
    ASSERT_EQ(PhysicsWorld::Raycast({0, 0, 0}, {1, 0, 0}, 20, two, kAll), 2);
    EXPECT_EQ(two[0].collider->Object().Name(), "wall");
    EXPECT_EQ(two[1].collider->Object().Name(), "zone");
    // Found in the reverse order of distance, the buffer still keeps the closest ones.
    ASSERT_EQ(PhysicsWorld::Raycast({12, 0, 0}, {-1, 0, 0}, 20, two, kAll), 2);
    EXPECT_EQ(two[0].collider->Object().Name(), "ledge");
    EXPECT_EQ(two[1].collider->Object().Name(), "zone");
}

TEST_F(Raycasts, ARayStartingInsideAColliderDoesNotReportIt) {
    EXPECT_EQ(Cast({3, 0, 0}, {1, 0, 0}, 20), 2) << "from inside the wall";
    auto& body = CapsuleBody("capsule", {0, 5, 0});
    // At height 3 the capsule spans y 3.5 to 6.5, its end circles centred at 4 and 6. A ray
    // starting at 5 is outside the top circle, yet inside the collider as a whole, which is what
    // counts.
    body.Object().Find<engine::CapsuleCollider>()->SetHeight(3);
    Steps(1);
    // From the centre up: inside the capsule's box, below its top circle.
    EXPECT_EQ(Cast(body.Position(), {0, 1, 0}, 3), 0);
    EXPECT_EQ(Cast({0, 2, 0}, {0, 1, 0}, 3), 1) << "from below it is met";
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4);
}

TEST_F(Raycasts, RaysAtADepthSkipCollidersOutsideIt) {
    Box("far", {1.5f, 0, 5}, {0.5f, 2, 1});
    Steps(1);
    EXPECT_EQ(Cast({0, 0, 0}, {1, 0, 0}, 20), 3);
    EXPECT_EQ(Cast({0, 0, 5}, {1, 0, 0}, 20), 1);
    EXPECT_EQ(hits[0].collider->Object().Name(), "far");
    // The hit carries the ray's own depth, 5, rather than 0.
    EXPECT_FLOAT_EQ(hits[0].point.z, 5);
    EXPECT_EQ(Cast({0, 0, 0.5f}, {1, 0, 0}, 20), 3) << "the depth's edge is still inside";
}

TEST_F(Raycasts, BadRaysAreRefusedWithAnError) {
    struct Case {
        const char* name;
        Vector3 direction;
        float length;
    };
    for (const Case& c : {Case{"zero length", {1, 0, 0}, 0}, Case{"negative length", {1, 0, 0}, -1},
                          Case{"along z", {0, 0, 1}, 5}, Case{"not a number", {NAN, 0, 0}, 5},
                          Case{"endless", {1, 0, 0}, INFINITY}}) {
        // A new capture for each case keeps the count of one error per refused ray independent of
        // the earlier cases.
        engine::LogCapture log;
        EXPECT_EQ(Cast({0, 0, 0}, c.direction, c.length), 0) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.name;
    }
}

}  // namespace
