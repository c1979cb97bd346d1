#pragma once

#include <optional>

#include "pool/RegionSleep.h"

namespace engine {
class Camera;
}

namespace stage {

// Where level objects must be awake, in world space: what the view camera (the first running
// one) sees on the play plane, taken round so a rolled view is held too, and the heroine.
// None when there is neither.
class SleepFocus {
public:
    std::optional<ObjectPoolSystem::RegionSleep::Area> Now();

private:
    engine::Ref<engine::Camera> camera_;  // looked for again only when it stops running
};

}  // namespace stage
