/*
 * Exercises the camera set through what its callers see: where the two cameras stand, which offset
 * the virtual camera holds, and which pass the brain updates in. Most tests move the fixture's
 * character, run a few frames and compare the main camera's position, relying on the fixture's
 * zero damping. The last test builds the level's rig through content::BuildCameraRig instead, to
 * check its starting position and its lag.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "CameraRigFixture.h"
#include "content/scenes/CameraRig.h"
#include "platform/core/Log.h"
#include "platform/runtime/Time.h"

using engine::CameraPass;
using engine::Engine;
using engine::Quaternion;
using engine::Vector3;
using engine::math::Approximately;

namespace {

class CameraSetRig : public testsupport::CameraRigFixture {};

TEST_F(CameraSetRig, CreationRegistersTheRigAndMakesTheGroupTheFollowCameraFollows) {
    EXPECT_EQ(CameraSystem::CameraSet::Instance(), rig);
    engine::TargetGroup* group = rig->FollowedGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Object().Name(), "Camera Target Group");
    EXPECT_EQ(vCam->Followed(), &group->GetTransform());
    EXPECT_EQ(rig->MainCamTransform(), &mainCam->GetTransform());
    EXPECT_EQ(rig->vCamTransform(), &vCam->GetTransform());
    EXPECT_EQ(rig->GetMemberIndex(anchor), 0);
    // The character itself is not a member, only its anchor is, and -1 is the answer for a
    // transform outside the group.
    EXPECT_EQ(rig->GetMemberIndex(character), -1);
}

TEST_F(CameraSetRig, TheCameraFollowsTheAnchorFortyUnitsInFrontOfThePlane) {
    character->SetPosition({7, 3, 0});
    Engine::RunFrames(3);
    EXPECT_TRUE(Approximately(rig->MainCamTransform()->Position(), {7, 3, -40}));
}

// One real second at any time scale moves the offset 16 units toward its goal.
TEST_F(CameraSetRig, TheOffsetSlidesAtSixteenUnitsPerRealSecondWhateverTheTimeScale) {
    for (float scale : {1.0f, 0.2f, 0.5f}) {
        // GoogleTest calls SetUp once per test, so each further scale rebuilds the rig by hand.
        // TearDown clears the last one.
        Engine::Reset();
        SetUp();
        engine::Time::SetScale(scale);
        rig->SetLocalOffset({30, 0, 0});
        rig->SetManualOffset({0, 10, 0});
        Engine::RunFrames(60);
        const Vector3 offset = vCam->Body().Offset();
        // The local and manual offsets add up, on top of the resting -40 in z.
        const Vector3 goal{30, 10, -40};
        const Vector3 start{0, 0, -40};
        EXPECT_NEAR((offset - start).Length(), 16, 0.05f) << "time scale " << scale;
        // The two distances add up to the direct one only when the offset lies on the line between
        // start and goal.
        EXPECT_NEAR(((goal - offset).Length() + (offset - start).Length()), (goal - start).Length(), 1e-3f)
            << "straight toward the goal at time scale " << scale;
        // The goal is about 31.6 units away, so a second stretch of up to 16 covers the rest and
        // must stop there without overshooting.
        Engine::RunFrames(60);
        EXPECT_TRUE(Approximately(vCam->Body().Offset(), goal)) << "arrives exactly at time scale " << scale;
    }
}

TEST_F(CameraSetRig, AnOffsetThatIsNotANumberIsRefused) {
    engine::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    rig->SetLocalOffset({nan, 0, 0});
    rig->SetManualOffset({0, nan, 0});
    rig->MoveImmediately({0, 0, nan});
    // One error for each refused call.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_EQ(rig->LocalOffset(), Vector3{});
    EXPECT_EQ(rig->ManualOffset(), Vector3{});
}

TEST_F(CameraSetRig, MoveImmediatelyJumpsBothCamerasUnrolledWithNoSlideBack) {
    // Damping is put back so that a camera still catching up would show as a slide in the frames
    // after the jump.
    vCam->Body().SetDamping({0.3f, 0.3f, 0.3f});
    Engine::RunFrames(2);
    // A roll of a quarter turn, so that the identity rotation expected below has to come from the
    // jump.
    vCam->GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
    // The character moves first, because the jump also recomputes the group from its members.
    character->SetPosition({100, 20, 0});
    rig->MoveImmediately({100, 20, -40});
    EXPECT_TRUE(Approximately(rig->MainCamTransform()->Position(), {100, 20, -40}));
    EXPECT_TRUE(Approximately(rig->vCamTransform()->Position(), {100, 20, -40}));
    EXPECT_EQ(rig->vCamTransform()->Rotation(), Quaternion::Identity());
    EXPECT_TRUE(Approximately(GroupPosition(), {100, 20, 0})) << "the group recomputed at once";
    Engine::RunFrames(5);
    EXPECT_TRUE(Approximately(rig->MainCamTransform()->Position(), {100, 20, -40}));
}

TEST_F(CameraSetRig, SetUpdateModeSwitchesTheBrainsPasses) {
    rig->SetUpdateMode(CameraPass::EndOfFrame, CameraPass::EndOfFrame);
    EXPECT_EQ(brain->UpdatePass(), CameraPass::EndOfFrame);
    EXPECT_EQ(brain->BlendUpdatePass(), CameraPass::EndOfFrame);
    // Slowed to a fifth the first frame has no physics step, yet the camera follows.
    engine::Time::SetScale(0.2f);
    character->SetPosition({5, 0, 0});
    Engine::RunFrame();
    Engine::RunFrame();
    EXPECT_NEAR(rig->MainCamTransform()->Position().x, 5, 1e-4f);
    // Switching back shows that the passes can change in both directions.
    rig->SetUpdateMode(CameraPass::PhysicsStep, CameraPass::PhysicsStep);
    EXPECT_EQ(brain->UpdatePass(), CameraPass::PhysicsStep);
    EXPECT_EQ(brain->BlendUpdatePass(), CameraPass::PhysicsStep);
}

TEST_F(CameraSetRig, TheConfinerBoundAndItsSwitchReachTheFollowCamera) {
    rig->SetConfinerBound({{-30, -15}, {30, -15}, {30, 15}, {-30, 15}});
    rig->SetConfinerActive(true);
    character->SetPosition({100, 0, 0});
    Engine::RunFrames(3);
    // The confiner keeps the whole view inside the bound, so the camera's centre stops half a view
    // width short of the right edge at 30. The half width is taken at 40 units, the camera's
    // distance from the play plane.
    const float halfWidth = mainCam->ViewHalfSizeAt(40).x;
    EXPECT_NEAR(rig->MainCamTransform()->Position().x, 30 - halfWidth, 1e-3f);
    rig->SetConfinerActive(false);
    Engine::RunFrames(3);
    // With the confiner off, the camera goes all the way to the character.
    EXPECT_NEAR(rig->MainCamTransform()->Position().x, 100, 1e-3f);
}

// Stands for the level's polygon collider.
class BoundCorners : public engine::Component {
public:
    std::vector<engine::Vector2> corners{{-30, -15}, {30, -15}, {30, 15}, {-30, 15}};
    // Returned by reference, so a change to corners shows at the next read.
    [[nodiscard]] const std::vector<engine::Vector2>& WorldPoints() const { return corners; }
};

TEST_F(CameraSetRig, ABoundFromAComponentIsFollowedWhenItMoves) {
    auto& bound = engine::SceneObject::Create("Camera Magnets").Attach<BoundCorners>();
    // The rig reads the corners through WorldPoints. Unlike the test with fixed points, this one
    // needs no SetConfinerActive call.
    rig->SetConfinerBound(bound);
    character->SetPosition({100, 0, 0});
    Engine::RunFrames(3);
    const float halfWidth = mainCam->ViewHalfSizeAt(40).x;
    EXPECT_NEAR(rig->MainCamTransform()->Position().x, 30 - halfWidth, 1e-3f);
    // The corners change in place and the bound is not set again, so the rig has to notice by
    // itself. The right edge goes from 30 to 70.
    for (auto& corner : bound.corners) corner.x += 40;
    Engine::RunFrames(3);
    EXPECT_NEAR(rig->MainCamTransform()->Position().x, 70 - halfWidth, 1e-3f);
}

// The rig as the level scene builds it, with the follow camera's own lag: the first drawn frame
// already sees the play plane from 40 units, and the heroine joining frames her at once, so a
// level does not zoom out or pan in behind the fade-in.
TEST(CameraSetStart, BothCamerasStartAtRestFortyUnitsInFront) {
    CameraSystem::CameraSet& rig = content::BuildCameraRig();
    const auto expectAt = [&](Vector3 expected, const char* when) {
        EXPECT_TRUE(Approximately(rig.MainCamTransform()->Position(), expected))
            << when << ": " << rig.MainCamTransform()->Position().z;
        EXPECT_TRUE(Approximately(rig.vCamTransform()->Position(), expected)) << when;
    };
    expectAt({0, 0, -40}, "at creation");
    Engine::RunFrame();
    expectAt({0, 0, -40}, "after the first frame");
    auto& heroine = engine::SceneObject::Create("Heroine");
    heroine.GetTransform().SetPosition({30, 5, 0});
    rig.AddMember(&heroine.GetTransform(), 1, 0);
    // No frame has run since she was added, so AddMember itself must have moved both cameras.
    expectAt({30, 5, -40}, "when she joins");
    Engine::RunFrame();
    expectAt({30, 5, -40}, "the frame after");
    auto& magnet = engine::SceneObject::Create("Magnet");
    magnet.GetTransform().SetPosition({60, 0, 0});
    // Joins with weight 0 and gets its pull afterwards, as a separate step.
    rig.AddMember(&magnet.GetTransform(), 0, 0);
    rig.SetMemberWeight(rig.GetMemberIndex(&magnet.GetTransform()), 1);
    Engine::RunFrame();
    // Two members of weight 1 at x = 30 and x = 60 put the group at 45. A camera without lag would
    // be there after one frame, so staying under 44 proves the damping.
    EXPECT_LT(rig.MainCamTransform()->Position().x, 44) << "later members are followed with the lag";
    // There is no fixture here to reset the engine, so the test does it for the ones that follow.
    Engine::Reset();
}

}  // namespace
