#pragma once

#include <span>

#include "platform/core/Math.h"
#include "platform/physics/RayHit.h"
#include "platform/scene/Layers.h"

namespace engine {
namespace detail {
struct PhysicsState;
}

// The physics of the play plane, on Box2D. The frame loop steps it in every physics step,
// after the components' step hooks and the physics tweens: game changes are synced in, the
// world advances, dynamic bodies write their placement back, then trigger enter, stay and
// exit reports go out. Report hooks run outside Box2D, so they may create, move or remove
// bodies and colliders freely. While the shared debug lines are on, every frame adds the
// colliders' outlines to them and every ray cast adds its ray.
class PhysicsWorld {
public:
    static void Step();

    // Fills `hits` with the colliders on `mask` layers the ray meets within `length`, closest
    // first, and returns how many. The ray lies at its origin's depth; colliders it starts
    // inside are not reported. Sees the world as of the last step. Allocates nothing.
    static int Raycast(Vector3 origin, Vector3 direction, float length, std::span<RayHit> hits, LayerMask mask,
                       bool includeTriggers = true);

    // A fresh Box2D world; live bodies and colliders rebuild themselves in it before the
    // next step.
    static void Reset();

private:
    static void SyncColliders(detail::PhysicsState& physics);
};

}  // namespace engine
