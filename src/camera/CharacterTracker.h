#pragma once

#include "platform/scene/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace CameraSystem {

// The character the magnets measure against. The player character lives in its own subsystem
// and names itself here while it exists; a destroyed character reads as none.
class CharacterTracker {
public:
    static void Track(engine::Transform* character);
    [[nodiscard]] static engine::Transform* Tracked();
};

}  // namespace CameraSystem
