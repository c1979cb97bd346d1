/*
 * Checks how bodies move, how they keep in step with their transforms, and how the world copes
 * with rebuilding, layer changes and bad positions. Runner components set velocities before each
 * step, so the expected travel is speed times 0.02 s per step. Tests first let a body settle where
 * contact matters, then compare positions, rays or recorded trigger reports. The replay fixture
 * plays one scene twice with an engine reset after each run, and compares the results bit for bit.
 */
#include <array>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/tween/Tweens.h"

using engine::PhysicsWorld;
using engine::RayHit;
using engine::SceneObject;
using engine::Vector3;
using testsupport::PhysicsTest;
using testsupport::Runner;
using testsupport::TriggerRecorder;
using Journal = std::vector<std::string>;

namespace {

// Casts down from the body's centre. The ray starts inside the body's own capsule, which is
// therefore not reported, so a hit means other ground. Reach must be half the capsule's height
// plus the gap still accepted as standing.
bool Grounded(const engine::RigidBody& body, float reach) {
    std::array<RayHit, 1> hit{};
    return PhysicsWorld::Raycast(body.Position(), {0, -1, 0}, reach, hit, engine::CollisionMatrix::GroundMask()) == 1;
}

using Bodies = PhysicsTest;

TEST_F(Bodies, ACapsuleRunsAcrossTheSeamsOfAFloorWithoutStoppingOrLifting) {
    // Ten tiles laid edge to edge from x 0 to 40, with seams every 4 units where a capsule could
    // catch on an inner edge.
    for (int i = 0; i < 10; ++i) Box("floor", {i * 4.0f + 2, -0.5f, 0}, {4, 1, 1});
    auto& body = CapsuleBody("runner", {1, 1, 0});
    body.Object().Attach<Runner>(Vector3{10, 0, 0}, 30.0f);
    Steps(3);
    float lastX = body.Position().x;
    float highest = 0;
    for (int step = 0; step < 170; ++step) {
        Steps(1);
        const Vector3 p = body.Position();
        // Full speed is 0.2 a step, so 0.19 fails on even a brief snag at a seam. Over 173 steps
        // the runner covers about 34.6 units from x 1, which is why the end must lie beyond 35 and
        // is still on the floor.
        ASSERT_GT(p.x - lastX, 0.19f) << "held back at x " << p.x;
        highest = std::max(highest, p.y - 1);
        ASSERT_GT(p.y, 0.99f) << "sank at x " << p.x;
        lastX = p.x;
    }
    EXPECT_LE(highest, 0.05f);
    EXPECT_GT(lastX, 35);
    EXPECT_TRUE(engine::math::Approximately(body.GetTransform().Position(), body.Position()))
        << "the transform follows the body";
}

TEST_F(Bodies, AKinematicBoxMovedByAPhysicsStepTweenCarriesItsDisplacementAndItsRider) {
    auto& box = Box("lift", {0, -0.5f, 0}, {4, 1, 1});
    auto& lift = box.Object().Attach<engine::RigidBody>();
    lift.SetKinematic(true);
    auto& rider = CapsuleBody("rider", {0, 1, 0});
    rider.Object().Attach<Runner>(Vector3{0, 0, 0}, 30.0f);
    // Lets the rider settle before its start height is taken, since the rise is measured from
    // there.
    Steps(5);
    const float start = rider.Position().y;
    // One unit in 0.4 s is 20 steps of 0.05. The linear ease makes the shares equal, and the
    // physics clock advances the tween once per step; another ease or clock would break the
    // per-step check below.
    engine::Tweens::Move(box.GetTransform(), {0, 0.5f, 0}, 0.4f)
        .WithEase(engine::Ease::Linear)
        .UsingClock(engine::TweenClock::PhysicsStep);
    for (int step = 0; step < 20; ++step) {
        Steps(1);
        EXPECT_TRUE(engine::math::Approximately(lift.LastStepDisplacement(), {0, 0.05f, 0}, 1e-4f)) << step;
        EXPECT_TRUE(engine::math::Approximately(lift.Position(), box.GetTransform().Position(), 1e-4f)) << step;
    }
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 1e-5f);
    EXPECT_NEAR(rider.Position().y - start, 1, 0.03f) << "the rider went up with it";
    std::array<RayHit, 1> hit{};
    // Cast at x 1.5, clear of the rider but still over the lift, to prove that the collider itself
    // moved: its top is now at 0.5 + 0.5.
    ASSERT_EQ(PhysicsWorld::Raycast({1.5f, 3, 0}, {0, -1, 0}, 5, hit, ~0u), 1);
    EXPECT_NEAR(hit[0].point.y, 1, 1e-3f);
}

TEST_F(Bodies, MoveToTravelsInOneStepAndGivesTheVelocityBack) {
    auto& box = Box("box", {0, 0, 0}, {1, 1, 1});
    auto& body = box.Object().Attach<engine::RigidBody>();
    body.SetKinematic(true);
    body.SetVelocity({0.5f, 0, 0});
    Steps(1);
    // Read after a step because the body already drifts by 0.01 a step. The target replaces that
    // drift for the step of the move, so the result must match within 1e-4, and the old velocity
    // is back afterwards.
    const Vector3 from = body.Position();
    body.MoveTo(from + Vector3{1, 1, 0});
    Steps(1);
    EXPECT_TRUE(engine::math::Approximately(body.Position(), from + Vector3{1, 1, 0}, 1e-4f));
    EXPECT_TRUE(engine::math::Approximately(box.GetTransform().Position(), from + Vector3{1, 1, 0}, 1e-4f));
    EXPECT_TRUE(engine::math::Approximately(body.Velocity(), {0.5f, 0, 0}));
    body.MoveTo({10, 0, 0});  // beyond Box2D's travel per step
    Steps(1);
    EXPECT_TRUE(engine::math::Approximately(body.Position(), {10, 0, 0}, 1e-4f));
}

TEST_F(Bodies, SetPositionJumpsWithoutSweepingAndRotationFollowsTheBody) {
    Box("wall", {3, 0, 0}, {1, 4, 1});
    auto& body = CapsuleBody("runner", {0, 0, 0});
    // The wall fills x 2.5 to 3.5, between the old and the new place; a swept move would have
    // stopped at it.
    body.SetPosition({6, 0, 0});
    Steps(1);
    EXPECT_NEAR(body.Position().x, 6, 1e-4f);
    // CapsuleBody locks rotation, so the lock is lifted before turning. Lying down, the capsule
    // spans x 5 to 7 and the ray from 10 travels 3; upright it would travel 3.5.
    body.SetRotationLocked(false);
    body.SetRotation(engine::Quaternion::Euler(0, 0, 90));
    Steps(1);
    EXPECT_NEAR(body.GetTransform().EulerAngles().z, 90, 0.01f);
    std::array<RayHit, 1> hit{};
    ASSERT_EQ(PhysicsWorld::Raycast({10, 0, 0}, {-1, 0, 0}, 10, hit, ~0u), 1);
    EXPECT_NEAR(hit[0].distance, 3, 1e-3f) << "the capsule lies along x now";
}

TEST_F(Bodies, ACapsuleHeightChangeKeepsItsCentreAndAGroundedBodyGrounded) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 1});
    Trigger("zone", {0, 1, 0}, {6, 6, 1});
    auto& body = CapsuleBody("runner", {0, 1, 0});
    auto& capsule = *body.Object().Find<engine::CapsuleCollider>();
    body.Object().Attach<TriggerRecorder>(j, "runner", false);
    Steps(3);
    ASSERT_EQ(j, Journal{"runner enter zone"});
    const float centre = body.Position().y;

    // Finds the capsule's top from above. Triggers are left out because the zone reaches up to y 4
    // and would be hit first.
    const auto topAt = [] {
        std::array<RayHit, 1> hit{};
        return PhysicsWorld::Raycast({0, 5, 0}, {0, -1, 0}, 5, hit, engine::Layers::MaskOf({"Default"}), false) == 1
                   ? hit[0].point.y
                   : -1;
    };
    // The capsule shrinks by 0.1 at both ends, and with no Runner attached yet nothing pulls it
    // down, so it hangs 0.1 above the floor. The floor is still 1.0 below the centre, within the
    // reach of 1.05.
    capsule.SetHeight(1.8f);
    Steps(1);
    EXPECT_NEAR(topAt(), centre + 0.9f, 1e-3f);
    EXPECT_NEAR(body.Position().y, centre, 1e-4f);
    EXPECT_TRUE(Grounded(body, 0.9f + 0.15f));

    body.Object().Attach<Runner>(Vector3{0, 0, 0}, 30.0f);
    Steps(10);
    EXPECT_TRUE(Grounded(body, 0.9f + 0.05f)) << "landed";
    // Growing back pushes the lower end 0.1 into the floor. The contact has to lift the body to
    // its old height within the ten steps.
    capsule.SetHeight(2.0f);
    Steps(10);
    EXPECT_NEAR(body.Position().y, centre, 0.02f) << "back on its feet";
    EXPECT_TRUE(Grounded(body, 1.0f + 0.05f));
    EXPECT_EQ(j, Journal{"runner enter zone"}) << "no exit and enter from the rebuilt shape";
}

TEST_F(Bodies, AFreshWorldRebuildsTheLiveBodiesAndColliders) {
    Box("wall", {3, 0, 0}, {1, 4, 1});
    auto& body = CapsuleBody("runner", {0, 0, 0});
    body.Object().Attach<Runner>(Vector3{5, 0, 0});
    Steps(5);
    // Discards the physics world while the scene objects live on. At x 0.5 the runner still has to
    // be stopped at 2; without the wall, 40 more steps would take it to 4.5.
    PhysicsWorld::Reset();
    Steps(40);
    EXPECT_NEAR(body.Position().x, 2, 0.02f) << "moving again and blocked by the wall";
    // The rebuild must not list the same collider twice on its body.
    ASSERT_EQ(body.Colliders().size(), 1u);
}

TEST_F(Bodies, TheCollisionMatrixAndLayerChangesDecideWhoMeetsFromTheNextStep) {
    const int player = engine::Layers::IndexOf("Player");
    auto& wall = Box("wall", {3, 0, 0}, {1, 4, 1});
    auto& body = CapsuleBody("runner", {0, 0, 0});
    body.Object().SetLayer(player);
    body.Object().Attach<Runner>(Vector3{5, 0, 0});
    engine::CollisionMatrix::SetCollide(player, engine::Layers::kDefault, false);
    EXPECT_FALSE(engine::CollisionMatrix::Collide(engine::Layers::kDefault, player)) << "symmetric";
    Steps(30);
    // Thirty steps of 0.1 bring the runner to about 3, within the wall's 2.5 to 3.5.
    EXPECT_GT(body.Position().x, 2.5f) << "inside the wall";
    body.SetPosition({0, 0, 0});
    // Only the pair of "Player" and the default layer was switched off, so changing the wall's
    // layer is enough to make it solid for the runner again.
    wall.Object().SetLayer(engine::Layers::IndexOf("2F"));
    Steps(30);
    EXPECT_NEAR(body.Position().x, 2, 0.02f) << "blocked by a wall on 2F";

    engine::LogCapture log;
    engine::CollisionMatrix::SetCollide(40, 0, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no layer 40"));
}

}  // namespace

namespace {

class Replays : public PhysicsTest {
protected:
    // A small busy scene: a runner over seams and through a trigger, casting rays.
    static std::vector<float> PlayScene() {
        std::vector<float> trace;
        for (int i = 0; i < 6; ++i) Box("floor", {i * 3.0f, -0.5f, 0}, {3, 1, 1});
        Trigger("zone", {6, 1, 0}, {2, 2, 1});
        auto& body = CapsuleBody("runner", {0, 1.3f, 0});
        body.Object().Attach<Runner>(Vector3{7, 0, 0}, 30.0f);
        std::array<RayHit, 2> hits{};
        for (int step = 0; step < 120; ++step) {
            Steps(1);
            const Vector3 p = body.Position();
            const int n = PhysicsWorld::Raycast(p, {1, -1, 0}, 3, hits, ~0u);
            trace.insert(trace.end(), {p.x, p.y, n > 0 ? hits[0].distance : -1});
        }
        // Empties the engine so that the next run starts from the same state; without it the
        // second scene would be built among the objects of the first.
        engine::Engine::Reset();
        return trace;
    }
};

TEST_F(Replays, TheSameInputsGiveBitIdenticalRuns) {
    const std::vector<float> first = PlayScene();
    const std::vector<float> second = PlayScene();
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes instead of values, so even a difference between 0.0 and -0.0 counts as a
    // departure.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST_F(Bodies, AnUnplaceableTransformIsReportedAndTheWorldGoesOn) {
    auto& wall = Box("wall", {3, 0, 0}, {1, 4, 1});
    auto& body = CapsuleBody("runner", {0, 0, 0});
    Steps(1);
    engine::LogCapture log;
    wall.GetTransform().SetPosition({NAN, 0, 0});
    body.GetTransform().SetPosition({0, INFINITY, 0});
    body.SetPosition({NAN, 0, 0});
    body.MoveTo({NAN, 0, 0});
    // Two steps run so that an error repeated on every step would push the count past the expected
    // one.
    Steps(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5) << "each once";
    std::array<RayHit, 1> hit{};
    EXPECT_EQ(PhysicsWorld::Raycast({0, 3, 0}, {1, 0, 0}, 10, hit, ~0u), 0);
    wall.GetTransform().SetPosition({3, 0, 0});
    Steps(1);
    EXPECT_EQ(PhysicsWorld::Raycast({0, 0, 0}, {1, 0, 0}, 10, hit, ~0u), 1) << "placed again once it is sound";
}

}  // namespace
