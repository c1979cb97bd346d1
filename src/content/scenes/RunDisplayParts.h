#pragma once

#include "platform/scene/SceneObject.h"

namespace content {

// The level timer under the key counter and the clear card at the foot of the screen, with the
// records::RunDisplay that shows them.
void BuildRunDisplay(engine::SceneObject& root);

}  // namespace content
