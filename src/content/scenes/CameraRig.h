#pragma once

namespace CameraSystem {
class CameraSet;
}

namespace content {

// A level's camera rig: the main camera (with its brain and the sound listener), the virtual
// camera with its confiner, and the rig that ties them to the magnets. Returns the rig.
CameraSystem::CameraSet& BuildCameraRig();

}  // namespace content
