#pragma once

#include "platform/scene/SceneObject.h"

namespace content {

// The in-game display's small "Assist" mark under the pause button, shown while any assist is on.
void BuildAssistMark(engine::SceneObject& root);

}  // namespace content
