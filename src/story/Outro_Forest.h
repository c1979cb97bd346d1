#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class SceneObject;
}

// The birch forest's weather: the rain, the grey sky and the fog give way to a clear sky when a
// timeline says so.
class Outro_Forest : public engine::Component {
public:
    // Shown once the weather has cleared; authored inactive.
    engine::Ref<engine::SceneObject> clearSky;

    // Puts out the rain that follows the camera, hides the grey sky and the fog ("Background
    // Fogs"), shows the clear sky and silences the ambience. Each step is skipped when its
    // object is missing.
    void ClearWeather();
};
