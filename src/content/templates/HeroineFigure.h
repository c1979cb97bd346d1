#pragma once

#include <vector>

#include "platform/render/Drawable.h"
#include "platform/scene/Ref.h"

namespace engine {
class SceneObject;
}
class PlayerPresentation;

namespace content {

// Draws the heroine under `root` (her feet at its origin, facing +x): a girl in a short dress
// with a coral scarf and a wisp, every part sharing one material so she is one draw. Wires the
// parts into `presentation` and returns every renderer, for her tint and visibility.
std::vector<engine::Ref<engine::Drawable>> BuildHeroineFigure(engine::SceneObject& root,
                                                              PlayerPresentation& presentation);

}  // namespace content
