#pragma once

// The world behind PhysicsWorld. Only the physics sources include this.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RootBodies.h"
#include "platform/physics/TriggerTracker.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace engine::detail {

// Layers by the collision matrix, and the play plane: depths must overlap.
class PlayPlaneFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};

struct PhysicsState {
    PhysicsState();

    std::unique_ptr<b2World> world;
    PlayPlaneFilter filter;
    std::vector<RigidBody*> bodies;   // registration order
    std::vector<Collider*> colliders;  // registration order
    // Colliders whose transform, layer, shape or trigger flag changed since the last sync, or
    // that are still out of play; all of them whenever the set of bodies changed.
    std::vector<Collider*> queued;
    std::uint32_t syncedBodySet = 0;
    TriggerTracker triggers;
    RootBodies roots;
    std::uint64_t lastColliderOrder = 0;
    std::uint32_t bodySet = 1;  // moves on when bodies come or go
    std::uint32_t seenMatrix = 0;
};

PhysicsState& Physics();

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
Collider* ColliderOf(b2Fixture* fixture);

}  // namespace engine::detail
