#pragma once

#include "platform/core/Math.h"

namespace engine {

class Collider;

// One collider a ray met. The collider stays valid for the rest of the frame (destruction is
// deferred to its end).
struct RayHit {
    Collider* collider = nullptr;
    Vector3 point;   // at the ray's depth
    Vector3 normal;  // in the play plane, pointing back at the ray
    float distance = 0;
    bool isTrigger = false;
};

}  // namespace engine
