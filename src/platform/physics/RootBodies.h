#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PlanePose.h"

class b2Body;
class b2World;

namespace engine {
class Transform;
}

namespace engine::detail {

// The static body shared by the standing colliders under one root of the hierarchy, placed
// at the root's pose: a level of many pieces is one body, which follows its folder (a map
// rotator's turn) without touching the pieces.
struct RootBody {
    Transform* root = nullptr;
    b2Body* body = nullptr;
    int users = 0;
    PlanePose pose;
    std::uint32_t seenSerial = 0;
    // The root's serial when it last changed by more than a move in the play plane (a scale,
    // a tilt or a flip): its colliders' shapes in the body's frame must be worked out again.
    std::uint32_t bentSerial = 0;
    Quaternion rotation;
    Vector3 scale;
};

class RootBodies {
public:
    RootBodies() { entries_.reserve(16); }

    [[nodiscard]] RootBody* Find(const Transform& root) const;
    // Made at the root's pose on first use, which must be finite.
    RootBody& Join(b2World& world, Transform& root);
    // The body goes with its last user.
    void Leave(b2World& world, RootBody& entry);
    // The body follows its root's moves in the play plane. Every collider under a moved root
    // is placed again, so the first of them brings the body along: no step visits them all.
    static void Follow(RootBody& entry);
    // The world is gone, and the bodies with it.
    void Clear() { entries_.clear(); }

private:
    std::vector<std::unique_ptr<RootBody>> entries_;  // first use order: moves reach Box2D alike
};

}  // namespace engine::detail
