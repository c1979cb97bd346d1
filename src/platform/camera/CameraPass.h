#pragma once

namespace engine {

// Where in the frame a camera brain does a part of its work.
enum class CameraPass : int {
    PhysicsStep = 0,  // in every physics step, so not at all while game time stands still
    EndOfFrame = 1,   // once at the end of every frame, after the late hooks
};

}  // namespace engine
