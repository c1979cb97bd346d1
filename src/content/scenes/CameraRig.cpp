#include "content/scenes/CameraRig.h"

#include "camera/CameraSet.h"
#include "platform/audio/SoundListener.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/ViewConfiner.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/scene/SceneObject.h"

namespace content {

CameraSystem::CameraSet& BuildCameraRig() {
    using engine::SceneObject;
    auto& mainObject = SceneObject::Create("Main Camera");
    auto& camera = mainObject.Attach<engine::Camera>();
    auto& brain = mainObject.Attach<engine::CameraBrain>();
    mainObject.Attach<engine::SoundListener>();  // the player hears from where she sees
    auto& virtualObject = SceneObject::Create("Virtual Camera");
    auto& virtualCamera = virtualObject.Attach<engine::VirtualCamera>();
    virtualObject.Attach<engine::ViewConfiner>();
    brain.SetSource(&virtualCamera);

    // The rig reads its cameras when created, so they are set before it wakes.
    auto& rigObject = SceneObject::Create("Camera Set");
    rigObject.Deactivate();
    auto& rig = rigObject.Attach<CameraSystem::CameraSet>();
    rig.mainCam = camera;
    rig.vCam = virtualCamera;
    rigObject.Activate();
    return rig;
}

}  // namespace content
