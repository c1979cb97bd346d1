/*
 * Owns the shared physics state and ties it to the engine: at start-up it registers the world's
 * reset, its step and the outline drawing. The filter lets two fixtures touch when their layers
 * collide and their depth ranges overlap. Reset swaps in an empty world while the components stay
 * registered.
 */
#include "platform/physics/PhysicsState.h"

#include <cmath>

#include "platform/core/DebugLines.h"
#include "platform/core/ResetRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/OutlineDrawer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Engine.h"

namespace engine::detail {
namespace {

std::unique_ptr<b2World> NewWorld(PlayPlaneFilter& filter) {
    auto world = std::make_unique<b2World>(b2Vec2(0, 0));
    // Box2D keeps only the pointer, so the filter has to outlive the world.
    world->SetContactFilter(&filter);
    return world;
}

const bool kRegistered = ResetRegistry::Register("PhysicsWorld", [] { PhysicsWorld::Reset(); });
const int kStepSystem = Engine::AddSystem(FramePhase::PhysicsWorld, [] { PhysicsWorld::Step(); });
const int kOutlineSystem = Engine::AddSystem(FramePhase::LateFrame, [] {
    if (DebugLines::IsEnabled()) OutlineDrawer::Draw(Physics());
});

}  // namespace

PhysicsState::PhysicsState() : world(NewWorld(filter)) {
    bodies.reserve(64);
    colliders.reserve(1024);
    queued.reserve(1024);
}

PhysicsState& Physics() {
    static PhysicsState state;
    return state;
}

// Reads back the address FixtureBuilder stored in the user data.
Collider* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider*>(fixture->GetUserData().pointer); }

bool PlayPlaneFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider& a = *ColliderOf(fixtureA);
    const Collider& b = *ColliderOf(fixtureB);
    // Ranges that only meet do not touch: centres 0 and 2 with half depths of 1 compare 2 < 2.
    return CollisionMatrix::Collide(a.Layer(), b.Layer()) &&
           std::fabs(a.DepthCentre() - b.DepthCentre()) < a.HalfDepth() + b.HalfDepth();
}

}  // namespace engine::detail

namespace engine {

void PhysicsWorld::Reset() {
    auto& physics = detail::Physics();
    // Live components stay registered and rebuild their Box2D side in the fresh world.
    for (Collider* c : physics.colliders) {
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
        c->shared_ = nullptr;
        c->mover_ = false;
        c->body_ = nullptr;
        c->placed_ = false;
        c->shapeDirty_ = true;
    }
    for (RigidBody* b : physics.bodies) {
        b->body_ = nullptr;
        // Colliders add themselves again when a sync finds their body.
        b->colliders_.clear();
        b->moveTarget_.reset();
        b->velocity_ = {};
    }
    physics.triggers.Clear();
    physics.roots.Clear();
    // The old world frees its bodies and fixtures as it goes, which is why the pointers above are
    // only cleared.
    physics.world = detail::NewWorld(physics.filter);
    ++physics.bodySet;
}

}  // namespace engine
