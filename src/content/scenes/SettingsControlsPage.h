#pragma once

#include "platform/scene/SceneObject.h"
#include "settings/ControlsPage.h"

namespace content {

// The controls page of the settings screen, built on `page`: a row for each bindable action
// with its two key slots and two gamepad slots, "Reset to defaults" and a line for what
// happened.
settings::ControlsPage& BuildControlsPage(engine::SceneObject& page);

}  // namespace content
