/*
 * Runs a main camera and a follow camera through real engine frames and checks where both end up.
 * The target moves the follow camera in the update pass, and the brain carries its place and roll
 * to the main camera in the blend pass. Either pass can run in the physics step or at the end of
 * the frame, so the tests depend on how many steps their frames contain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/ViewConfiner.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"

using engine::CameraPass;
using engine::Engine;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using engine::math::Approximately;

namespace {

// A main camera driven by a follow camera that follows one target.
class DrivenCamera : public ::testing::Test {
protected:
    void SetUp() override {
        auto& mainObject = SceneObject::Create("Main Camera");
        camera = &mainObject.Attach<engine::Camera>();
        brain = &mainObject.Attach<engine::CameraBrain>();
        auto& vObject = SceneObject::Create("Virtual Camera");
        vcam = &vObject.Attach<engine::VirtualCamera>();
        target = &SceneObject::Create("Target").GetTransform();
        vcam->SetFollowed(target);
        // Without damping the follow camera reaches its place in a single update, so tests can
        // expect exact positions. Those about lag set their own.
        vcam->Body().SetDamping({0, 0, 0});
        brain->SetSource(vcam);
    }
    void TearDown() override { Engine::Reset(); }

    Vector3 MainPosition() const { return camera->GetTransform().Position(); }
    Vector3 VirtualPosition() const { return vcam->GetTransform().Position(); }

    // Plain pointers to components made in SetUp. They must not be used after Engine::Reset until
    // SetUp has filled them again.
    engine::Camera* camera = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::VirtualCamera* vcam = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(DrivenCamera, TheMainCameraTakesTheFollowCamerasPlaceAndRollEachStep) {
    target->SetPosition({10, 5, 0});
    vcam->GetTransform().SetRotation(Quaternion::Euler(0, 0, 180));
    Engine::RunFrames(2);
    // The target's place with the follow camera 40 units back along z, the offset it has when a
    // test sets none.
    EXPECT_TRUE(Approximately(VirtualPosition(), {10, 5, -40}));
    EXPECT_TRUE(Approximately(MainPosition(), {10, 5, -40}));
    EXPECT_NEAR(Quaternion::Angle(camera->GetTransform().Rotation(), Quaternion::Euler(0, 0, 180)), 0, 0.01f);
    // 180 and -180 degrees are the same roll, so the sign is dropped.
    EXPECT_NEAR(std::fabs(vcam->RollDegrees()), 180, 0.01f);
}

TEST_F(DrivenCamera, DampingLagsBehindAndCatchesUp) {
    vcam->Body().SetDamping({0.2f, 0.2f, 0.2f});
    // Starts the lag from a known place, exactly 10 units short of the target in x.
    vcam->PlaceAt({0, 0, -40}, Quaternion::Identity());
    target->SetPosition({10, 0, 0});
    Engine::RunFrames(6);  // 0.1 s: five steps
    const float lagging = VirtualPosition().x;
    // Wide bounds on purpose: they show that the camera has moved but not arrived, without tying
    // the test to one damping curve.
    EXPECT_GT(lagging, 2);
    EXPECT_LT(lagging, 8);
    // 2 s, ten times the damping time.
    Engine::RunFrames(120);
    EXPECT_NEAR(VirtualPosition().x, 10, 0.01f);
}

TEST_F(DrivenCamera, PlacingAtOnceLeavesNoLagToCatchUp) {
    vcam->Body().SetDamping({0.5f, 0.5f, 0.5f});
    target->SetPosition({30, 4, 0});
    // This is just where following the target leads. With damping of 0.5 s, three frames could not
    // hide any lag left over from the old place.
    vcam->PlaceAt({30, 4, -40}, Quaternion::Euler(0, 0, 90));
    Engine::RunFrames(3);
    EXPECT_TRUE(Approximately(VirtualPosition(), {30, 4, -40}));
    EXPECT_TRUE(Approximately(MainPosition(), {30, 4, -40}));
}

// One choice of passes, and which of the two cameras must have moved after a frame without a
// physics step.
struct PassCase {
    const char* name;
    CameraPass update, blend;
    bool followCameraMoves, mainCameraMoves;
};

// Slowed to a fifth, the first frame has no physics step: only end-of-frame work happens.
TEST_F(DrivenCamera, EachPassRunsOnlyWhereItIsSet) {
    const PassCase cases[] = {
        {"both in the physics step", CameraPass::PhysicsStep, CameraPass::PhysicsStep, false, false},
        {"both at the end of the frame", CameraPass::EndOfFrame, CameraPass::EndOfFrame, true, true},
        {"update at the end of the frame", CameraPass::EndOfFrame, CameraPass::PhysicsStep, true, false},
        {"blend at the end of the frame", CameraPass::PhysicsStep, CameraPass::EndOfFrame, false, true},
    };
    for (const PassCase& c : cases) {
        Engine::Reset();  // a fresh step accumulator
        // The reset took the scene with it, so the cameras and target are built again for each
        // case.
        SetUp();
        vcam->PlaceAt({0, 0, -40}, Quaternion::Identity());
        // Away from both the follow camera's start and the target, so that any blend shows as a
        // move.
        camera->GetTransform().SetPosition({-5, -5, -40});
        target->SetPosition({10, 0, 0});
        brain->SetUpdatePass(c.update);
        brain->SetBlendUpdatePass(c.blend);
        engine::Time::SetScale(0.2f);
        const long long steps = engine::Time::StepCount();
        Engine::RunFrame();
        // The expectations hold only if no step ran, so the test stops here otherwise.
        ASSERT_EQ(engine::Time::StepCount(), steps) << "the frame must have no physics step";
        EXPECT_EQ(Approximately(VirtualPosition(), {10, 0, -40}), c.followCameraMoves) << c.name;
        EXPECT_EQ(Approximately(MainPosition(), {-5, -5, -40}), !c.mainCameraMoves) << c.name;
        if (c.mainCameraMoves) {
            // With only the blend at the end of the frame, the main camera goes to the follow
            // camera's old place at (0, 0, -40), not to the target's.
            EXPECT_TRUE(Approximately(MainPosition(), VirtualPosition())) << c.name;
        }
    }
}

TEST_F(DrivenCamera, WhileGameTimeStandsStillNothingMoves) {
    target->SetPosition({10, 0, 0});
    engine::Time::SetScale(0);
    for (CameraPass pass : {CameraPass::PhysicsStep, CameraPass::EndOfFrame}) {
        brain->SetUpdatePass(pass);
        brain->SetBlendUpdatePass(pass);
        Engine::RunFrames(5);
        // The main camera stays at the origin where it was created; any blend would have taken it
        // to z = -40.
        EXPECT_TRUE(Approximately(MainPosition(), {0, 0, 0}));
    }
}

TEST_F(DrivenCamera, AnUnknownPassIsRefused) {
    engine::LogCapture log;
    // Neither value names a pass. Each setter logs one error and keeps the pass it had, here still
    // the default.
    brain->SetUpdatePass(static_cast<CameraPass>(7));
    brain->SetBlendUpdatePass(static_cast<CameraPass>(-1));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(brain->UpdatePass(), CameraPass::PhysicsStep);
    EXPECT_EQ(brain->BlendUpdatePass(), CameraPass::PhysicsStep);
}

TEST_F(DrivenCamera, AnEnabledConfinerKeepsTheViewInsideTheBoundsAndADisabledOneDoesNot) {
    auto& confiner = vcam->Object().Attach<engine::ViewConfiner>();
    confiner.SetBounds({{-50, -20}, {50, -20}, {50, 20}, {-50, 20}});
    // Half of what the camera sees at distance 40, which is how far it stands from the target's
    // plane at z = 0.
    const engine::Vector2 half = camera->ViewHalfSizeAt(40);
    target->SetPosition({200, 100, 0});
    Engine::RunFrames(2);
    // The target lies beyond the upper right corner, so the view's edges stop at 50 and 20 and the
    // camera's centre stays half a view inside them.
    EXPECT_NEAR(MainPosition().x, 50 - half.x, 1e-3f);
    EXPECT_NEAR(MainPosition().y, 20 - half.y, 1e-3f);
    confiner.SetEnabled(false);
    Engine::RunFrames(2);
    EXPECT_TRUE(Approximately(MainPosition(), {200, 100, -40}));
}

TEST_F(DrivenCamera, ATargetThatIsNotANumberIsLoggedOnceAndTheCameraHolds) {
    target->SetPosition({3, 0, 0});
    Engine::RunFrames(2);
    // Opened after the good frames, so it counts only what the bad target causes.
    engine::LogCapture log;
    target->SetPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    // Several steps meet the same bad target, yet just one error may appear.
    Engine::RunFrames(6);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The last place reached from a valid target; no NaN got through to the main camera.
    EXPECT_TRUE(Approximately(MainPosition(), {3, 0, -40}));
}

}  // namespace
