/*
 * Takes hold of its transform on the first frame and moves it with the camera late in each frame;
 * without a rig or main camera the sky keeps its last place.
 */
#include "effects/BackgroundSky.h"

#include "camera/CameraSet.h"
#include "platform/scene/SceneObject.h"

void BackgroundSky::OnFirstFrame() {
    Component::OnFirstFrame();
    _transform = &GetTransform();
}

void BackgroundSky::OnLateFrame() {
    Component::OnLateFrame();
    const CameraSystem::CameraSet* rig = CameraSystem::CameraSet::Instance();
    const engine::Transform* eye = rig ? rig->MainCamTransform() : nullptr;
    if (!eye || !_transform) return;
    const engine::Vector3 at = eye->Position();
    _transform->SetPosition({at.x, at.y, zValue});
}
