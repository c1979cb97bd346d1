/*
 * Caches its own transform on creation and moves it to the main camera's position plus the offset
 * late in each frame; without a rig or camera it stays where it was.
 */
#include "camera/CameraFollowParticle.h"

#include "camera/CameraSet.h"
#include "platform/scene/SceneObject.h"

void CameraFollowParticle::OnCreate() {
    Component::OnCreate();
    _transform = &GetTransform();
}

void CameraFollowParticle::OnLateFrame() {
    Component::OnLateFrame();
    const CameraSystem::CameraSet* rig = CameraSystem::CameraSet::Instance();
    const engine::Transform* eye = rig ? rig->MainCamTransform() : nullptr;
    if (!eye || !_transform) return;
    _transform->SetPosition(eye->Position() + offset);
}
