/*
 * Sets up, before each test, a main camera with its brain, a virtual camera with a confiner, the
 * camera set joining them, and a tracked character. Moving the character moves its child anchor,
 * which moves the target group and, as frames run, the cameras. The scene owns these objects, and
 * the fixture only borrows pointers to them.
 */
#pragma once

#include <gtest/gtest.h>

#include "camera/CameraSet.h"
#include "camera/CharacterTracker.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/TargetGroup.h"
#include "platform/camera/ViewConfiner.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneObject.h"

namespace testsupport {

// A level's camera rig as the scene authors it, and a character whose anchor joins the group.
class CameraRigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        using engine::SceneObject;
        auto& mainObject = SceneObject::Create("Main Camera");
        mainCam = &mainObject.Attach<engine::Camera>();
        brain = &mainObject.Attach<engine::CameraBrain>();
        auto& vObject = SceneObject::Create("Virtual Camera");
        vCam = &vObject.Attach<engine::VirtualCamera>();
        vObject.Attach<engine::ViewConfiner>();
        // Without damping the camera reaches its target with no lag, so tests can compare
        // positions after a few frames.
        vCam->Body().SetDamping({0, 0, 0});
        brain->SetSource(vCam);

        auto& rigObject = SceneObject::Create("Camera Set");
        // Kept inactive until both cameras are assigned, so activation finds them set.
        rigObject.Deactivate();
        rig = &rigObject.Attach<CameraSystem::CameraSet>();
        rig->mainCam = mainCam;
        rig->vCam = vCam;
        rigObject.Activate();

        character = &SceneObject::Create("Player").GetTransform();
        anchor = &SceneObject::Create("Camera Anchor", character).GetTransform();
        CameraSystem::CharacterTracker::Track(character);
        // The first member, so it has index 0 and magnets follow from 1.
        rig->AddMember(anchor, 1, 0);
    }
    void TearDown() override { engine::Engine::Reset(); }

    [[nodiscard]] engine::Vector3 GroupPosition() const { return rig->FollowedGroup()->GetTransform().Position(); }

    // Stale after Engine::Reset until SetUp assigns them again.
    engine::Camera* mainCam = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::VirtualCamera* vCam = nullptr;
    CameraSystem::CameraSet* rig = nullptr;
    engine::Transform* character = nullptr;
    engine::Transform* anchor = nullptr;
};

}  // namespace testsupport
