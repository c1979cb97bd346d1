#pragma once

#include <memory>

#include "platform/animation/AnimatorController.h"

namespace content {

// The heroine's controller, built once and shared.
//
// The jump state is entered on the "Jump" trigger from any state, itself included (the air
// jump restarts it), and its take-off mark sits at time 0: the animator raises it as the state is
// entered, in the frame that saw the request, so the upward speed applies from the next physics
// step. The state carries JumpSMB and is left once the rise ends (after 0.1 s at least, so the
// speed of the step before the take-off does not end it at once). The run cycle's two foot
// contacts call PlayFootstepSound.
std::shared_ptr<const engine::AnimatorController> PlayerAnimatorController();

}  // namespace content
