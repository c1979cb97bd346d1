#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RayHit.h"
#include "platform/scene/Layers.h"

namespace engine {

struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

// The physics of the play plane, on Box2D. The frame loop steps it in every physics step,
// after the components' step hooks and the physics tweens: game changes are synced in, the
// world advances, dynamic bodies write their placement back, then trigger enter, stay and
// exit reports go out. Report hooks run outside Box2D, so they may create, move or remove
// bodies and colliders freely.
class PhysicsWorld {
public:
    static void Step();

    // Fills `hits` with the colliders on `mask` layers the ray meets within `length`, closest
    // first, and returns how many. The ray lies at its origin's depth; colliders it starts
    // inside are not reported. Sees the world as of the last step. Allocates nothing.
    static int Raycast(Vector3 origin, Vector3 direction, float length, std::span<RayHit> hits, LayerMask mask,
                       bool includeTriggers = true);

    // While on, each step leaves the outlines of all colliders and the rays cast since the
    // step before as lines in the play plane.
    static void SetDebugDraw(bool on);
    [[nodiscard]] static const std::vector<DebugLine>& DebugLines();

    // A fresh Box2D world; live bodies and colliders rebuild themselves in it before the
    // next step.
    static void Reset();
};

}  // namespace engine
