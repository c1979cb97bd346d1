/*
 * Spawns the heroine from her template and checks how she starts out: her collider, layers and
 * masks, her starting values, and where she makes herself known, as the current instance and to
 * the cameras. The shared fixture registers the templates before each test and resets the engine
 * after it.
 */
#include <gtest/gtest.h>

#include "camera/CameraSet.h"
#include "content/scenes/CameraRig.h"
#include "camera/CharacterTracker.h"
#include "PlayerFixture.h"
#include "platform/render/ParticleSystem.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/scene/Layers.h"

namespace {

using testsupport::PlayerTest;

// No step runs between the spawn and these checks, so they see her before any movement.
TEST_F(PlayerTest, TheTemplateBuildsAStandingCapsuleOnThePlayerLayer) {
    auto& character = Spawn({3, 4, 0});
    auto* capsule = character.Collider();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.5f);
    EXPECT_FLOAT_EQ(capsule->Height(), 2);
    // With height 2, a centre 1 above the root puts the capsule's bottom at the root: spawned at y
    // 4, she reaches from 4 to 6.
    EXPECT_EQ(capsule->Centre(), (engine::Vector3{0, 1, 0}));
    EXPECT_EQ(character.Object().Layer(), engine::Layers::IndexOf("Player"));
    EXPECT_EQ(character.groundLayerMask, engine::Layers::MaskOf({"Default", "2F"}));
    EXPECT_EQ(character.headLayerMask, engine::Layers::MaskOf({"Default", "2F"}));
    EXPECT_TRUE(character.Rigidbody()->IsRotationLocked());
    EXPECT_EQ(PlayerCharacter::Instance(), &character);
    EXPECT_EQ(CameraSystem::CharacterTracker::Tracked(), &character.Transform());
    EXPECT_FALSE(character.flyVfx->Object().IsActive());
    EXPECT_TRUE(character.movementParticle->IsPlaying());
    EXPECT_FLOAT_EQ(character.LeftSlowMotionTime(), 3);
    EXPECT_FLOAT_EQ(character.InternalSpeed(), 10);
}

TEST_F(PlayerTest, TheCameraAnchorJoinsTheRigBeforeTheFirstFrame) {
    auto& rig = content::BuildCameraRig();
    auto& character = Spawn({0, 0, 0});
    Steps(1);
    EXPECT_GE(rig.GetMemberIndex(&character.cameraAnchor->GetTransform()), 0);
}

TEST_F(PlayerTest, ANewcomerTakesTheInstance) {
    Spawn({0, 0, 0});
    engine::SceneObject* second = engine::Assets::Spawn("Player");
    EXPECT_EQ(PlayerCharacter::Instance(), second->Find<PlayerCharacter>());
    // The first character is still active here, yet the instance becomes null instead of going
    // back to her.
    second->Deactivate();
    EXPECT_EQ(PlayerCharacter::Instance(), nullptr) << "released when disabled";
}

}  // namespace
