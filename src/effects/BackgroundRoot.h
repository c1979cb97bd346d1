#pragma once

#include "core/TempSingleton.h"
#include "platform/scene/Ref.h"

namespace engine {
class SceneObject;
}

// The root of a level's backdrop scene. Others hide and show the whole backdrop through its
// folder, for instance while the inverted world is open.
class BackgroundRoot : public TempSingleton<BackgroundRoot> {
public:
    // The container of the backdrop's content; authored before creation.
    engine::Ref<engine::SceneObject> folder;
};
