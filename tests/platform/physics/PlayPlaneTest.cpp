/*
 * Checks how a three-dimensional scene maps onto physics that plays out in x and y, with z acting
 * as a depth that decides which colliders can meet. The tests build boxes and a capsule runner
 * through the fixture, change a transform, run at least one step so that the physics picks the
 * change up, then cast rays or read the runner's position. FirstHit answers -1 for a miss, so an
 * expected -1 means empty space.
 */
#include "platform/physics/PhysicsFixture.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using testsupport::FirstHit;
using testsupport::PhysicsTest;
using testsupport::Runner;
using testsupport::TriggerRecorder;
using Journal = std::vector<std::string>;

namespace {

using PlayPlane = PhysicsTest;

TEST_F(PlayPlane, AFolderMovedToDepthTenLeavesPlayAndReturns) {
    auto& level = SceneObject::Create("level");
    Box("floor", {0, -0.5f, 0}, {20, 1, 1}, &level.GetTransform());
    Trigger("zone", {0, 1, 0}, {4, 4, 1}, &level.GetTransform());
    auto& body = CapsuleBody("runner", {0, 1, 0});
    body.Object().Attach<Runner>(Vector3{0, 0, 0}, 30.0f);
    body.Object().Attach<TriggerRecorder>(j, "runner", false);
    Steps(10);
    EXPECT_NEAR(body.Position().y, 1, 0.02f) << "stands on the floor";
    EXPECT_EQ(j, Journal{"runner enter zone"});
    EXPECT_NEAR(FirstHit({0, 3, 0}, {0, -1, 0}), 1, 0.02f) << "meets the runner's top";
    EXPECT_NEAR(FirstHit({5, 3, 0}, {0, -1, 0}), 3, 1e-4f) << "meets the floor";

    // Moving the parent alone takes both children to depths 9.5 to 10.5, while the runner stays
    // between -0.5 and 0.5. With a pull of 30 and steps of 0.02 s the fall speed grows by 0.6 a
    // step, so ten steps drop the runner by about 0.66, clearly below the 0.5 limit.
    level.GetTransform().SetPosition({0, 0, 10});
    Steps(1);
    EXPECT_EQ(FirstHit({5, 3, 0}, {0, -1, 0}), -1);
    EXPECT_NEAR(FirstHit({5, 3, 10}, {0, -1, 0}), 3, 1e-4f) << "still there at its own depth";
    Steps(10);
    EXPECT_LT(body.Position().y, 0.5f) << "falls through";
    EXPECT_EQ(j, (Journal{"runner enter zone", "runner exit zone"}));

    level.GetTransform().SetPosition({0, 0, 0});
    // Starting 0.2 above standing height with the fall speed cleared lets the runner land on the
    // returned floor instead of starting inside it.
    body.SetPosition({0, 1.2f, 0});
    body.SetVelocity({0, 0, 0});
    Steps(10);
    EXPECT_NEAR(body.Position().y, 1, 0.02f) << "stands again";
    EXPECT_NEAR(FirstHit({5, 3, 0}, {0, -1, 0}), 3, 1e-4f);
    EXPECT_EQ(j.back(), "runner enter zone");
}

TEST_F(PlayPlane, ScaleAndRotationAboutZShapeTheFootprintTiltsDoNot) {
    struct Case {
        const char* name;
        Vector3 size;
        Quaternion own;
        Quaternion folderRotation;
        Vector3 folderScale;
        Vector3 rayDirection;
        float expected;
    };
    const Vector3 one = Vector3::One();
    const Quaternion none = Quaternion::Identity();
    // The box centre is 3 away, so its half width of 1.5 puts the near face at 1.5. A quarter turn
    // about z leaves a half width of 0.5, hence 2.5. A folder scaled by 2 moves the centre to 6
    // and widens the half to 3, hence 3.
    const Case cases[] = {
        {"plain", {3, 1, 1}, none, none, one, {1, 0, 0}, 1.5f},
        {"own quarter turn about z", {3, 1, 1}, Quaternion::Euler(0, 0, 90), none, one, {1, 0, 0}, 2.5f},
        {"own quarter turn about y", {3, 1, 1}, Quaternion::Euler(0, 90, 0), none, one, {1, 0, 0}, 1.5f},
        {"own half turn about x", {3, 1, 1}, Quaternion::Euler(180, 0, 0), none, one, {1, 0, 0}, 1.5f},
        {"own tilt about x then z", {3, 1, 1}, Quaternion::Euler(30, 0, 90), none, one, {1, 0, 0}, 2.5f},
        {"folder scaled", {3, 1, 1}, none, none, {2, 1, 1}, {1, 0, 0}, 3.0f},
        {"folder quarter turn", {3, 1, 1}, none, Quaternion::Euler(0, 0, 90), one, {0, 1, 0}, 1.5f},
        {"folder quarter turn, off the old place", {3, 1, 1}, none, Quaternion::Euler(0, 0, 90), one, {1, 0, 0},
         -1},
    };
    for (const Case& c : cases) {
        auto& folder = SceneObject::Create("folder");
        auto& box = Box("box", {3, 0, 0}, c.size, &folder.GetTransform());
        box.GetTransform().SetLocalRotation(c.own);
        folder.GetTransform().SetLocalRotation(c.folderRotation);
        folder.GetTransform().SetLocalScale(c.folderScale);
        Steps(1);
        EXPECT_NEAR(FirstHit({0, 0, 0}, c.rayDirection), c.expected, 1e-4f) << c.name;
        folder.Destroy();
        // Lets the destroyed box leave the physics before the next case casts along the same path.
        Steps(1);
    }
}

TEST_F(PlayPlane, ARotatingFolderCarriesItsCollidersAlong) {
    auto& folder = SceneObject::Create("folder");
    Box("wall", {3, 0, 0}, {1, 1, 1}, &folder.GetTransform());
    Steps(1);
    ASSERT_NEAR(FirstHit({0, 0, 0}, {1, 0, 0}), 2.5f, 1e-4f);
    for (int degrees = 10; degrees <= 180; degrees += 10) {
        folder.GetTransform().SetLocalEulerAngles({0, 0, static_cast<float>(degrees)});
        Steps(1);
    }
    // Half a turn about the folder's origin takes the wall from x 3 to x -3, so the same distance
    // is now found the other way.
    EXPECT_NEAR(FirstHit({0, 0, 0}, {-1, 0, 0}), 2.5f, 1e-4f);
    EXPECT_EQ(FirstHit({0, 0, 0}, {1, 0, 0}), -1);
}

TEST_F(PlayPlane, CollidersAtDepthsThatDoNotOverlapNeverTouch) {
    Box("wall", {3, 0, 2}, {1, 4, 1});
    auto& body = CapsuleBody("runner", {0, 0, 0});
    body.Object().Attach<Runner>(Vector3{5, 0, 0});
    Steps(60);
    EXPECT_GT(body.Position().x, 5) << "a wall two units behind is not in the way";
    body.SetPosition({0, 0, 1.4f});  // depths 0.5 + 0.5 reach from 1.4 to 2
    Steps(40);
    // The wall's face at 2.5 less the capsule's radius of 0.5; unblocked, 40 steps of 0.1 would
    // reach 4.
    EXPECT_NEAR(body.Position().x, 2, 0.02f);
}

}  // namespace
